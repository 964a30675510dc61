/*
 * Lays an invisible input-only X11 window over a widget and turns its pointer events into
 * callbacks. The window lives on Qt's own xcb connection, so its events pass through Qt's event
 * loop, where a native event filter picks out those addressed to it and keeps them from Qt. placer
 * gives it the widget's geometry just above that widget, and montrer maps or unmaps it; it starts
 * unmapped and gets no pointer events until shown. Where Qt does not run on xcb, the factory
 * returns null.
 */
#include "platform/shared/capteur.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace veltora {

namespace {

// The connection is borrowed from Qt: it is used here but must not be closed.
xcb_connection_t* connexion_qt() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    return c && !xcb_connection_has_error(c) ? c : nullptr;
}

class CapteurX11 final : public CapteurPointeur, public QAbstractNativeEventFilter {
  public:
    CapteurX11(xcb_connection_t* c, Rappels rappels) : c_(c), rappels_(std::move(rappels)) {
        xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c_));
        // Without a screen `id_` stays 0 and no filter is installed; the other methods test `id_`
        // and then do nothing.
        if (!it.rem) return;
        id_ = xcb_generate_id(c_);
        // X reads these values in the order of the mask bits, lowest first: override-redirect
        // comes before the event mask.
        const std::uint32_t valeurs[] = {
            1, // override-redirect: no window manager frames or moves it
            XCB_EVENT_MASK_ENTER_WINDOW | XCB_EVENT_MASK_LEAVE_WINDOW |
                XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_BUTTON_PRESS |
                XCB_EVENT_MASK_BUTTON_RELEASE};
        // The 1 by 1 size is a placeholder, since X refuses a width or height of 0; placer sets
        // the real one.
        xcb_create_window(c_, 0, id_, it.data->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK,
                          valeurs);
        xcb_flush(c_);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    ~CapteurX11() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
        if (id_ && !xcb_connection_has_error(c_)) {
            xcb_destroy_window(c_, id_);
            xcb_flush(c_);
        }
    }

    void placer(const QWidget& dessous) override {
        if (!id_ || xcb_connection_has_error(c_)) return;
        // Same order as the mask bits below. A negative position survives the unsigned cast: -10
        // goes out as 4294967286, and the server reads its low 16 bits as -10 again. X refuses a
        // sibling with another parent, so `dessous` has to be a direct child of the root window.
        const std::uint32_t valeurs[] = {
            std::uint32_t(dessous.x()),     std::uint32_t(dessous.y()),
            std::uint32_t(dessous.width()), std::uint32_t(dessous.height()),
            std::uint32_t(dessous.winId()), XCB_STACK_MODE_ABOVE};
        xcb_configure_window(c_, id_,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT | XCB_CONFIG_WINDOW_SIBLING |
                                 XCB_CONFIG_WINDOW_STACK_MODE,
                             valeurs);
        xcb_flush(c_);
    }

    void montrer(bool oui) override {
        if (!id_ || xcb_connection_has_error(c_)) return;
        if (oui)
            xcb_map_window(c_, id_);
        else
            xcb_unmap_window(c_, id_);
        xcb_flush(c_);
    }

    // True keeps the event from Qt; false lets Qt handle it as usual. Events for Qt's own windows
    // come through here too, hence the window test in each case.
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!id_ || type != "xcb_generic_event_t" || !message) return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        // The top bit marks an event sent by another client and is masked off: 0x84 becomes 4, a
        // button press.
        switch (e->response_type & 0x7f) {
        case XCB_ENTER_NOTIFY: {
            auto* m = reinterpret_cast<xcb_enter_notify_event_t*>(e);
            if (m->event != id_) return false;
            // Not filtered by mode, unlike the leave below: the enter that follows a release also
            // calls `entree`, with no `sortie` before it.
            if (rappels_.entree) rappels_.entree({m->event_x, m->event_y});
            return true;
        }
        case XCB_LEAVE_NOTIFY: {
            auto* m = reinterpret_cast<xcb_leave_notify_event_t*>(e);
            if (m->event != id_) return false;
            // The grab of a press and its release come as a leave and an enter of their own.
            if (m->mode != XCB_NOTIFY_MODE_NORMAL) return true;
            if (rappels_.sortie) rappels_.sortie();
            return true;
        }
        case XCB_MOTION_NOTIFY: {
            auto* m = reinterpret_cast<xcb_motion_notify_event_t*>(e);
            if (m->event != id_) return false;
            // Gives the position in the window, then on the screen, then whether the left button
            // is down. While a button is held X keeps sending motion from outside the window, so
            // the first position can be negative or beyond its size.
            if (rappels_.mouvement)
                rappels_.mouvement({m->event_x, m->event_y}, {m->root_x, m->root_y},
                                   (m->state & XCB_BUTTON_MASK_1) != 0);
            return true;
        }
        case XCB_BUTTON_PRESS: {
            auto* m = reinterpret_cast<xcb_button_press_event_t*>(e);
            if (m->event != id_) return false;
            // Button 1 is the left one. The others, wheel steps included, are swallowed without a
            // callback. A press reports screen coordinates, a release window coordinates.
            if (m->detail == 1 && rappels_.appui) rappels_.appui({m->root_x, m->root_y});
            return true;
        }
        case XCB_BUTTON_RELEASE: {
            auto* m = reinterpret_cast<xcb_button_release_event_t*>(e);
            if (m->event != id_) return false;
            if (m->detail == 1 && rappels_.relache) rappels_.relache({m->event_x, m->event_y});
            return true;
        }
        default:
            return false;
        }
    }

  private:
    xcb_connection_t* c_;
    Rappels rappels_;
    xcb_window_t id_ = 0;
};

} // namespace

std::unique_ptr<CapteurPointeur> capteur_pointeur(CapteurPointeur::Rappels rappels) {
    xcb_connection_t* c = connexion_qt();
    if (!c) return nullptr;
    return std::make_unique<CapteurX11>(c, std::move(rappels));
}

} // namespace veltora
