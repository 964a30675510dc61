// Control + Alt + P grabbed on the root window: the X server hands us the press whichever
// window has the keyboard, ours included; a press while one of ours has it does nothing.
#include "platform/linux/raccourci_linux.h"
#include "platform/linux/x11.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace veltora {

namespace {

constexpr xcb_keysym_t XK_p = 0x70, XK_P = 0x50, XK_Alt_L = 0xffe9, XK_Alt_R = 0xffea,
                       XK_Num_Lock = 0xff7f;

// xcb hands out replies and errors allocated with malloc, so they must go back through free and
// not delete.
struct Liberer {
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reponse = std::unique_ptr<T, Liberer>;

// Borrows Qt's own connection, which must not be closed here. The grab has to be made on it: the
// server sends grabbed presses to the client that grabbed, and only then does Qt's native event
// filter see them.
xcb_connection_t* connexion() {
    if (!session_x11()) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

// The keyboard as the server maps it: keysyms per keycode, and the modifier bits of Alt and
// Num Lock.
struct Clavier {
    std::vector<xcb_keycode_t> touches_p;
    // Mod1 stands when the modifier map cannot be read or names no Alt key; a num_lock of 0 means
    // no modifier carries Num Lock.
    std::uint16_t alt = XCB_MOD_MASK_1;
    std::uint16_t num_lock = 0;
};

Clavier lire_clavier(xcb_connection_t* c) {
    Clavier k;
    const xcb_setup_t* setup = xcb_get_setup(c);
    const xcb_keycode_t premier = setup->min_keycode;
    // Keycodes run from 8 to 255 at the widest, so the count is at most 248 and fits the 8-bit
    // field of the request.
    const int nombre = setup->max_keycode - setup->min_keycode + 1;
    Reponse<xcb_get_keyboard_mapping_reply_t> carte(xcb_get_keyboard_mapping_reply(
        c, xcb_get_keyboard_mapping(c, premier, std::uint8_t(nombre)), nullptr));
    // Without the map touches_p stays empty, and poser() then fails because it has nothing to
    // grab.
    if (!carte) return k;
    const int par_touche = carte->keysyms_per_keycode;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(carte.get());
    const int total = xcb_get_keyboard_mapping_keysyms_length(carte.get());
    auto porte = [&](xcb_keycode_t code, std::initializer_list<xcb_keysym_t> voulus) {
        // The keysyms are one flat array with par_touche entries per key: with a first keycode of
        // 8 and 7 entries each, keycode 33 owns indices 175 to 181.
        int i = (code - premier) * par_touche;
        for (int j = 0; j < par_touche && i + j < total; ++j)
            if (std::find(voulus.begin(), voulus.end(), syms[i + j]) != voulus.end()) return true;
        return false;
    };
    // More than one key may produce the letter, in any column of the layout, and each of them is
    // kept.
    for (int i = 0; i < nombre; ++i)
        if (porte(xcb_keycode_t(premier + i), {XK_p, XK_P}))
            k.touches_p.push_back(xcb_keycode_t(premier + i));

    Reponse<xcb_get_modifier_mapping_reply_t> mods(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (!mods) return k;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mods.get());
    const int n = mods->keycodes_per_modifier;
    bool alt_vu = false;
    // The map has eight rows of n keycodes: Shift, Lock, Control, then Mod1 to Mod5. Row 3 gives 1
    // << 3 = 8, the Mod1 bit, and with n = 4 the keycodes of Mod2 are entries 16 to 19.
    for (int mod = 3; mod < 8; ++mod) // Mod1 to Mod5
        for (int j = 0; j < n; ++j) {
            xcb_keycode_t code = codes[mod * n + j];
            // Zero marks an unused slot; passed to porte it would give a negative index. For both
            // modifiers the first row that matches wins.
            if (!code) continue;
            if (!alt_vu && porte(code, {XK_Alt_L, XK_Alt_R})) {
                k.alt = std::uint16_t(1 << mod);
                alt_vu = true;
            }
            if (!k.num_lock && porte(code, {XK_Num_Lock})) k.num_lock = std::uint16_t(1 << mod);
        }
    return k;
}

class RaccourciX11 final : public RaccourciSysteme, public QAbstractNativeEventFilter {
  public:
    using RaccourciSysteme::RaccourciSysteme;
    ~RaccourciX11() override { retirer(); }

    // Returning false lets Qt handle the event as usual; true ends its journey here.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !message) return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        // The top bit only flags events sent by another client, so it is masked off before
        // comparing.
        if ((e->response_type & 0x7f) != XCB_KEY_PRESS) return false;
        auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
        if (k->event != racine_ || !etat_correspond_x11(k->state, clavier_.alt)) return false;
        if (std::find(clavier_.touches_p.begin(), clavier_.touches_p.end(), k->detail) ==
            clavier_.touches_p.end())
            return false;
        // Held down, the key repeats and each press counts.
        if (!focus_chez_nous()) declencher();
        // Swallowed even when the focus is ours and nothing was triggered.
        return true;
    }

  protected:
    bool poser() override {
        connexion_ = connexion();
        if (!connexion_) return false;
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connexion_));
        if (!it.rem) return false;
        racine_ = it.data->root;
        clavier_ = lire_clavier(connexion_);
        const std::uint16_t base = XCB_MOD_MASK_CONTROL | clavier_.alt;
        // A grab matches the modifier state exactly, lock keys included, so each keycode is
        // grabbed once per variant of the mask. Each check waits for the server, which is how a
        // refusal is known at once.
        for (xcb_keycode_t code : clavier_.touches_p)
            for (std::uint16_t masque : masques_grab_x11(base, clavier_.num_lock)) {
                // Another client holding the same combination refuses ours.
                Reponse<xcb_generic_error_t> erreur(xcb_request_check(
                    connexion_, xcb_grab_key_checked(connexion_, 1, racine_, masque, code,
                                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));
                if (erreur) {
                    // Half the variants would make the lock keys decide who gets the key.
                    lever();
                    return false;
                }
                // Recorded only once granted, so lever() releases exactly what was obtained, even
                // after a refusal halfway.
                saisies_.push_back({code, masque});
            }
        if (saisies_.empty()) return false;
        QCoreApplication::instance()->installNativeEventFilter(this);
        return true;
    }

    // Also called from poser() before the filter is installed; removing a filter that is not there
    // does nothing.
    void lever() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
        // On a broken connection nothing can be sent, and the server drops a client's grabs when
        // its connection ends.
        if (connexion_ && !xcb_connection_has_error(connexion_)) {
            for (auto [code, masque] : saisies_)
                xcb_ungrab_key(connexion_, code, racine_, masque);
            // Ungrab requests wait in xcb's buffer until flushed; without this the key could stay
            // taken for a while.
            xcb_flush(connexion_);
        }
        saisies_.clear();
    }

  private:
    // Whether the keyboard's focus is on one of the program's own windows.
    bool focus_chez_nous() const {
        Reponse<xcb_get_input_focus_reply_t> r(
            xcb_get_input_focus_reply(connexion_, xcb_get_input_focus(connexion_), nullptr));
        if (!r || r->focus == XCB_NONE || r->focus == racine_) return false;
        for (QWindow* w : QGuiApplication::topLevelWindows())
            if (w->handle() && xcb_window_t(w->winId()) == r->focus) return true;
        return false;
    }

    xcb_connection_t* connexion_ = nullptr;
    xcb_window_t racine_ = XCB_NONE;
    Clavier clavier_;
    std::vector<std::pair<xcb_keycode_t, std::uint16_t>> saisies_;
};

} // namespace

std::unique_ptr<RaccourciSysteme> raccourci_x11(std::function<bool()> arme,
                                                std::function<void()> action) {
    // A null result lets the caller turn to the portal; poser() fetches the connection again for
    // itself.
    if (!connexion()) return nullptr;
    return std::make_unique<RaccourciX11>(std::move(arme), std::move(action));
}

} // namespace veltora
