/*
 * Tells whether a translucent window can show as such, and pushes queued X requests out. Wayland
 * is answered yes at once; on xcb each screen's compositor selection is looked up over Qt's own
 * connection, and a single owned one is enough. Without a usable xcb connection the answer is no
 * and the flush does nothing.
 */
#include "platform/shared/transparence.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <string>
#include <xcb/xcb.h>

namespace veltora {

namespace {

// A compositing manager owns the selection _NET_WM_CM_S<n> of the screen it composites.
bool selection_possedee(xcb_connection_t* c, const std::string& nom) {
    auto cookie = xcb_intern_atom(c, 1, std::uint16_t(nom.size()), nom.c_str());
    xcb_intern_atom_reply_t* atome = xcb_intern_atom_reply(c, cookie, nullptr);
    if (!atome) return false;
    xcb_atom_t a = atome->atom;
    std::free(atome);
    // The lookup only finds existing atoms, so NONE means that no client has used this name and
    // nobody can own the selection.
    if (a == XCB_ATOM_NONE) return false;
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, a), nullptr);
    bool oui = r && r->owner != XCB_NONE;
    std::free(r);
    return oui;
}

xcb_connection_t* connexion_qt() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    // Borrowed from Qt, so callers must not disconnect it.
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

} // namespace

bool translucidite_possible() {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return true;
    xcb_connection_t* c = connexion_qt();
    if (!c) return false;
    int ecrans = xcb_setup_roots_length(xcb_get_setup(c));
    for (int i = 0; i < ecrans; ++i)
        if (selection_possedee(c, "_NET_WM_CM_S" + std::to_string(i))) return true;
    return false;
}

void envoyer_au_serveur() {
    if (xcb_connection_t* c = connexion_qt()) xcb_flush(c);
}

} // namespace veltora
