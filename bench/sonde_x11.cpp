// What bench/budget.sh asks of the X server, measured from outside the program under test.
//   sonde_x11 lancer PROGRAMME [ARG...]
//       starts the program (output to /dev/null) and prints "PID MS": the milliseconds from the
//       start to the first paint of one of its top-level windows (a damage report), or "PID n/a"
//       after 20 s. The program keeps running.
//   sonde_x11 fermer FENETRE
//       asks the window to close as a window manager would (WM_DELETE_WINDOW).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

namespace {

using Horloge = std::chrono::steady_clock;

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    auto r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(nom)), nom),
                                   nullptr);
    xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

int fermer(xcb_connection_t* c, const char* texte) {
    xcb_window_t w = xcb_window_t(std::strtoul(texte, nullptr, 0));
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = w;
    m.type = atome(c, "WM_PROTOCOLS");
    m.data.data32[0] = atome(c, "WM_DELETE_WINDOW");
    m.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, w, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&m));
    xcb_flush(c);
    return 0;
}

int lancer(xcb_connection_t* c, char** argv) {
    auto v = xcb_damage_query_version_reply(
        c, xcb_damage_query_version(c, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr);
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_damage_id);
    if (!v || !ext || !ext->present) {
        std::fprintf(stderr, "sonde_x11: no DAMAGE extension\n");
        return 2;
    }
    std::free(v);
    const std::uint8_t notification = ext->first_event + XCB_DAMAGE_NOTIFY;
    xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // Top-level windows are watched from their creation: a paint right after the map is not
    // missed.
    std::uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c, racine, XCB_CW_EVENT_MASK, &masque);
    xcb_flush(c);

    const auto debut = Horloge::now();
    pid_t pid = fork();
    if (pid < 0) return 2;
    if (pid == 0) {
        close(xcb_get_file_descriptor(c));
        int nul = open("/dev/null", O_RDWR);
        dup2(nul, 1);
        dup2(nul, 2);
        execvp(argv[0], argv);
        _exit(127);
    }
    const auto limite = debut + std::chrono::seconds(20);
    pollfd p{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Horloge::now() < limite) {
        xcb_generic_event_t* e;
        while ((e = xcb_poll_for_event(c))) {
            const std::uint8_t type = e->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                auto* cr = reinterpret_cast<xcb_create_notify_event_t*>(e);
                if (cr->parent == racine) {
                    // An input-only window refuses it: the error event is ignored below.
                    xcb_damage_create(c, xcb_generate_id(c), cr->window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(c);
                }
            } else if (type == notification) {
                double ms =
                    std::chrono::duration<double, std::milli>(Horloge::now() - debut).count();
                std::printf("%d %.0f\n", int(pid), ms);
                std::free(e);
                return 0;
            }
            std::free(e);
        }
        if (xcb_connection_has_error(c)) break;
        poll(&p, 1, 100);
    }
    std::printf("%d n/a\n", int(pid));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sonde_x11 lancer PROGRAMME [ARG...] | fermer FENETRE\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "sonde_x11: no display\n");
        return 2;
    }
    const std::string commande = argv[1];
    int code = 2;
    if (commande == "lancer") code = lancer(c, argv + 2);
    if (commande == "fermer") code = fermer(c, argv[2]);
    xcb_disconnect(c);
    return code;
}
