/* A pointer device for a compositor that has none (a headless sway): while it runs, the seat
 * offers a pointer to its clients, and `swaymsg seat - cursor ...` moves and clicks it. */
#include "wlr-virtual-pointer-unstable-v1-client.h"

#include <signal.h>
#include <string.h>
#include <unistd.h>
#include <wayland-client.h>

static struct zwlr_virtual_pointer_manager_v1* gestionnaire;

static void global(void* data, struct wl_registry* r, uint32_t nom, const char* interface,
                   uint32_t version) {
    (void)data;
    (void)version;
    if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        gestionnaire = wl_registry_bind(r, nom, &zwlr_virtual_pointer_manager_v1_interface, 1);
}

static void global_parti(void* data, struct wl_registry* r, uint32_t nom) {
    (void)data;
    (void)r;
    (void)nom;
}

int main(void) {
    static const struct wl_registry_listener ecoute = {global, global_parti};
    struct wl_display* d = wl_display_connect(NULL);
    if (!d) return 1;
    wl_registry_add_listener(wl_display_get_registry(d), &ecoute, NULL);
    wl_display_roundtrip(d);
    if (!gestionnaire) return 1;
    zwlr_virtual_pointer_manager_v1_create_virtual_pointer(gestionnaire, NULL);
    wl_display_roundtrip(d);
    while (wl_display_dispatch(d) != -1) {
    }
    return 0;
}
