// The window in front on X11: its own connection to the server, subscribed to the root window's
// property changes only while a phase runs, so that the toolkit's connection and its event mask
// stay untouched and nothing arrives while the timer is stopped.
#include "platform/linux/x11.h"
#include "platform/shared/devant.h"

#include <QSocketNotifier>
#include <cstdlib>
#include <memory>
#include <unistd.h>
#include <vector>
#include <xcb/xcb.h>

namespace veltora {

namespace {

struct Liberer {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reponse = std::unique_ptr<T, Liberer>;

class GuetDevantX11 final : public GuetDevant {
  public:
    ~GuetDevantX11() override { fermer(); }
    void suivre(bool on) override {
        if (on && !c_) ouvrir();
        if (!on) fermer();
    }
    std::optional<Devant> devant() override {
        if (!c_) return std::nullopt;
        lire();
        relire_file();
        annonce_ = devant_; // the caller knows
        return devant_;
    }

  private:
    xcb_atom_t atome(const char* nom) {
        auto cookie =
            xcb_intern_atom(c_, 0, std::uint16_t(std::char_traits<char>::length(nom)), nom);
        Reponse<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c_, cookie, nullptr));
        return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    Reponse<xcb_get_property_reply_t> propriete(xcb_window_t w, xcb_atom_t nom, xcb_atom_t type,
                                                std::uint32_t longueur) {
        if (nom == XCB_ATOM_NONE) return nullptr;
        auto cookie = xcb_get_property(c_, 0, w, nom, type, 0, longueur);
        return Reponse<xcb_get_property_reply_t>(xcb_get_property_reply(c_, cookie, nullptr));
    }

    std::string texte(xcb_window_t w, xcb_atom_t nom, xcb_atom_t type) {
        auto r = propriete(w, nom, type, 1024);
        if (!r || r->format != 8) return "";
        int n = xcb_get_property_value_length(r.get());
        const char* o = static_cast<const char*>(xcb_get_property_value(r.get()));
        return o && n > 0 ? std::string(o, static_cast<std::size_t>(n)) : std::string();
    }

    // 32-bit values of a property (window ids, atoms, a pid).
    std::vector<std::uint32_t> valeurs(xcb_window_t w, xcb_atom_t nom, xcb_atom_t type) {
        auto r = propriete(w, nom, type, 64);
        if (!r || r->format != 32) return {};
        auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(r.get()));
        int n = xcb_get_property_value_length(r.get()) / 4;
        return v && n > 0 ? std::vector<std::uint32_t>(v, v + n) : std::vector<std::uint32_t>();
    }

    void ouvrir() {
        // Only where the toolkit itself talks to an X server (never under Wayland).
        if (!session_x11()) return;
        c_ = xcb_connect(nullptr, nullptr);
        if (!c_ || xcb_connection_has_error(c_)) {
            fermer();
            return;
        }
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        racine_ = it.rem ? it.data->root : XCB_NONE;
        actif_ = atome("_NET_ACTIVE_WINDOW");
        etat_ = atome("_NET_WM_STATE");
        plein_ = atome("_NET_WM_STATE_FULLSCREEN");
        pid_ = atome("_NET_WM_PID");
        nom_ = atome("_NET_WM_NAME");
        utf8_ = atome("UTF8_STRING");
        if (racine_ == XCB_NONE || actif_ == XCB_ATOM_NONE) {
            fermer();
            return;
        }
        ecouter(racine_, XCB_EVENT_MASK_PROPERTY_CHANGE);
        notif_ =
            std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_), QSocketNotifier::Read);
        QObject::connect(notif_.get(), &QSocketNotifier::activated, [this] { evenements(); });
        devant_ = {};
        lire();
        relire_file();
        annonce_ = devant_;
    }

    void fermer() {
        notif_.reset();
        if (c_) xcb_disconnect(c_);
        c_ = nullptr;
        surveillee_ = XCB_NONE;
    }

    void ecouter(xcb_window_t w, std::uint32_t masque) {
        xcb_change_window_attributes(c_, w, XCB_CW_EVENT_MASK, &masque);
        xcb_flush(c_);
    }

    // Takes the events waiting (already read off the socket, with `file_seule`): true when one
    // of them changes what is in front.
    bool vider(bool file_seule) {
        bool utile = false;
        while (xcb_generic_event_t* ev =
                   file_seule ? xcb_poll_for_queued_event(c_) : xcb_poll_for_event(c_)) {
            switch (ev->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                auto* p = reinterpret_cast<xcb_property_notify_event_t*>(ev);
                utile = utile || (p->window == racine_ && p->atom == actif_) ||
                        (p->window == surveillee_ &&
                         (p->atom == etat_ || p->atom == nom_ || p->atom == XCB_ATOM_WM_NAME ||
                          p->atom == XCB_ATOM_WM_CLASS));
                break;
            }
            case XCB_UNMAP_NOTIFY:
                utile =
                    utile || reinterpret_cast<xcb_unmap_notify_event_t*>(ev)->window == surveillee_;
                break;
            case XCB_MAP_NOTIFY:
                utile =
                    utile || reinterpret_cast<xcb_map_notify_event_t*>(ev)->window == surveillee_;
                break;
            case XCB_DESTROY_NOTIFY:
                utile = utile ||
                        reinterpret_cast<xcb_destroy_notify_event_t*>(ev)->window == surveillee_;
                break;
            default:
                break;
            }
            std::free(ev);
        }
        return utile;
    }

    // The replies of a reading may have queued events behind them: the socket will not tell.
    void relire_file() {
        for (int i = 0; i < 4 && c_ && vider(true); ++i)
            lire();
    }

    void evenements() {
        if (!c_) return;
        if (vider(false)) {
            lire();
            relire_file();
        }
        if (xcb_connection_has_error(c_)) {
            fermer(); // the server went away: nothing is in front any more
            devant_ = {};
        }
        if (devant_ != annonce_) {
            annonce_ = devant_;
            if (changement) changement();
        }
    }

    bool propre(xcb_window_t w) {
        std::vector<std::uint32_t> pid = valeurs(w, pid_, XCB_ATOM_CARDINAL);
        return !pid.empty() && pid.front() == static_cast<std::uint32_t>(::getpid());
    }

    // The window that counts and what it says.
    void lire() {
        std::vector<std::uint32_t> a = valeurs(racine_, actif_, XCB_ATOM_WINDOW);
        xcb_window_t w = a.empty() ? XCB_NONE : a.front();
        // No active window says nothing (a window manager passes through none between two):
        // the last one counts for as long as it shows.
        if (w != XCB_NONE && w != surveillee_ && !propre(w)) {
            // Its own changes too (full screen on, a meeting's title, the window closed).
            if (surveillee_ != XCB_NONE) ecouter(surveillee_, 0);
            surveillee_ = w;
            ecouter(w, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        }
        devant_ = devant_fenetre(decrire(surveillee_));
    }

    std::optional<FenetreDevant> decrire(xcb_window_t w) {
        if (w == XCB_NONE) return std::nullopt;
        // gone or hidden: nothing of it is in front any more
        Reponse<xcb_get_window_attributes_reply_t> attr(
            xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, w), nullptr));
        if (!attr || attr->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
        FenetreDevant f;
        f.classe = classe_wm(texte(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING));
        f.titre = texte(w, nom_, utf8_);
        if (f.titre.empty()) f.titre = texte(w, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
        for (std::uint32_t e : valeurs(w, etat_, XCB_ATOM_ATOM))
            f.plein_ecran = f.plein_ecran || (plein_ != XCB_ATOM_NONE && e == plein_);
        return f;
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t racine_ = XCB_NONE, surveillee_ = XCB_NONE;
    xcb_atom_t actif_ = XCB_ATOM_NONE, etat_ = XCB_ATOM_NONE, plein_ = XCB_ATOM_NONE,
               pid_ = XCB_ATOM_NONE, nom_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE;
    Devant devant_, annonce_;
    std::unique_ptr<QSocketNotifier> notif_;
};

} // namespace

std::unique_ptr<GuetDevant> guet_devant_x11() {
    return std::make_unique<GuetDevantX11>();
}

} // namespace veltora
