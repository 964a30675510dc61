/*
 * Answers questions about idle time and the front window from the X server, over the connection Qt
 * already holds. Each public function fetches that connection afresh through connexion, which
 * refuses Wayland sessions and broken connections, and then makes blocking round trips. A missing
 * reply, atom or property becomes an empty result, never an error for the caller.
 */
#include "platform/linux/x11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <memory>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace veltora {

namespace {

struct Liberer {
    // The xcb library allocates replies with malloc, so they must go back through free, not
    // delete.
    void operator()(void* p) const { std::free(p); }
};
template <class T> using Reponse = std::unique_ptr<T, Liberer>;

// The toolkit's own connection: the same server as our windows, no second connection to open.
xcb_connection_t* connexion() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    // Qt may run on xcb inside a Wayland session, but XWayland sees only part of the input and
    // windows there.
    if (session_wayland(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_SESSION_TYPE")))
        return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

xcb_window_t racine(xcb_connection_t* c) {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Only the first screen is used; rem is 0 when the server lists none.
    return it.rem ? it.data->root : XCB_NONE;
}

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    auto cookie = xcb_intern_atom(c, 1, std::uint16_t(std::char_traits<char>::length(nom)), nom);
    Reponse<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(c, cookie, nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property's bytes; at most 4 KiB, which is plenty for a class or a title.
std::optional<std::string> propriete(xcb_connection_t* c, xcb_window_t w, xcb_atom_t nom,
                                     xcb_atom_t type) {
    if (nom == XCB_ATOM_NONE) return std::nullopt;
    // The length counts 4-byte units: 1024 of them make 4096 bytes.
    auto cookie = xcb_get_property(c, 0, w, nom, type, 0, 1024);
    Reponse<xcb_get_property_reply_t> r(xcb_get_property_reply(c, cookie, nullptr));
    if (!r || r->type == XCB_ATOM_NONE || r->format != 8) return std::nullopt;
    const char* octets = static_cast<const char*>(xcb_get_property_value(r.get()));
    int n = xcb_get_property_value_length(r.get());
    // A property that exists but holds nothing gives an empty string; nullopt is kept for one that
    // is absent, unreadable or not made of bytes.
    if (!octets || n <= 0) return std::string();
    return std::string(octets, static_cast<std::size_t>(n));
}

} // namespace

bool session_x11() {
    return connexion() != nullptr;
}

bool extension_inactivite_x11() {
    xcb_connection_t* c = connexion();
    if (!c) return false;
    // This data belongs to the connection's cache and must not be freed, unlike the replies.
    const xcb_query_extension_reply_t* e = xcb_get_extension_data(c, &xcb_screensaver_id);
    return e && e->present;
}

std::optional<long long> inactivite_x11() {
    // Checked first because xcb shuts the connection down when a request uses an extension the
    // server lacks, and Qt's windows share this connection.
    if (!extension_inactivite_x11()) return std::nullopt;
    xcb_connection_t* c = connexion();
    xcb_window_t w = racine(c);
    if (w == XCB_NONE) return std::nullopt;
    Reponse<xcb_screensaver_query_info_reply_t> r(
        xcb_screensaver_query_info_reply(c, xcb_screensaver_query_info(c, w), nullptr));
    if (!r) return std::nullopt;
    // Rounded down: 59999 ms gives 59.
    return static_cast<long long>(r->ms_since_user_input / 1000u);
}

std::optional<FenetreActive> fenetre_active_x11() {
    xcb_connection_t* c = connexion();
    if (!c) return std::nullopt;
    xcb_window_t w = racine(c);
    xcb_atom_t actif = atome(c, "_NET_ACTIVE_WINDOW");
    if (w == XCB_NONE || actif == XCB_ATOM_NONE) return std::nullopt;
    Reponse<xcb_get_property_reply_t> r(xcb_get_property_reply(
        c, xcb_get_property(c, 0, w, actif, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
    // One window id is a single 32-bit item, so both the format and the 4 bytes are checked before
    // the value is read.
    if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) < 4) return std::nullopt;
    xcb_window_t devant = *static_cast<xcb_window_t*>(xcb_get_property_value(r.get()));
    if (devant == XCB_NONE) return std::nullopt;

    FenetreActive f;
    auto classe = propriete(c, devant, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    if (!classe) return std::nullopt;
    f.classe = classe_wm(*classe);
    auto titre = propriete(c, devant, atome(c, "_NET_WM_NAME"), atome(c, "UTF8_STRING"));
    // The older title is tried only when _NET_WM_NAME gives nullopt; an empty one is kept as it
    // is.
    if (!titre) titre = propriete(c, devant, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
    f.titre = titre.value_or("");
    return f;
}

} // namespace veltora
