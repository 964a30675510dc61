// Layer surfaces on a Wayland connection of our own: the toolkit gives no access to its own, and
// has no layer shell. Each surface paints into shared memory through QPainter, and shows a new
// picture only when asked to; the connection wakes the program only when the compositor writes.
#include "platform/linux/couche_wayland.h"

// The protocol names an argument `namespace`, a C++ keyword.
#define namespace espace_de_noms
#include "wlr-layer-shell-unstable-v1-client.h"
#undef namespace

#include <QImage>
#include <QPainter>
#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cstring>
#include <fcntl.h>
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace veltora {

namespace {

class SurfaceWayland;

// One connection shared by its surfaces through shared_ptr, so it outlives each of them. The
// static functions are Wayland listeners that get the Connexion back through `data`, and the
// socket notifier captures `this`, so the object must stay at one address.
class Connexion {
  public:
    ~Connexion();
    bool ouvrir();
    void envoyer();
    bool vivante() const { return display_ && !morte_; }

    wl_compositor* compositeur = nullptr;
    wl_shm* shm = nullptr;
    zwlr_layer_shell_v1* couches = nullptr;
    // Not owned: each surface adds itself when built and erases itself when destroyed.
    std::vector<SurfaceWayland*> surfaces;
    SurfaceWayland* sous_pointeur = nullptr;

  private:
    void lire();
    void verifier();
    static void global(void* data, wl_registry* r, uint32_t nom, const char* interface,
                       uint32_t version);
    static void global_parti(void*, wl_registry*, uint32_t) {}
    static void capacites_siege(void* data, wl_seat* siege, uint32_t capacites);
    static void entree(void* data, wl_pointer*, uint32_t, wl_surface* s, wl_fixed_t x,
                       wl_fixed_t y);
    static void sortie(void* data, wl_pointer*, uint32_t, wl_surface*);
    static void mouvement(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y);
    static void bouton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t bouton, uint32_t etat);
    static void axe(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}

    wl_display* display_ = nullptr;
    wl_registry* registre_ = nullptr;
    wl_seat* siege_ = nullptr;
    wl_pointer* pointeur_ = nullptr;
    // Version the layer shell was bound at; the destructor needs it to choose how to let go.
    uint32_t version_couches_ = 0;
    // Last position from an enter or a motion, kept because button events carry none.
    QPoint position_;
    std::unique_ptr<QSocketNotifier> guet_;
    // Once set it stays set: the connection is not reopened, and vivante stays false for the
    // surfaces that share it.
    bool morte_ = false;
};

// One picture in memory shared with the compositor. `occupe` runs from the commit to the
// compositor's release, and the pixels must not be written in between. `surface` leads the release
// listener, which receives only the Tampon, back to its owner.
struct Tampon {
    SurfaceWayland* surface = nullptr;
    wl_buffer* buffer = nullptr;
    void* memoire = nullptr;
    std::size_t octets = 0;
    int largeur = 0, hauteur = 0, pas = 0;
    bool occupe = false;
};

// A surface goes through a fixed order: placer commits a size without a picture, the compositor
// answers with configure, and only then may repeindre attach a buffer. Attaching one earlier is a
// protocol error that ends the whole connection.
class SurfaceWayland final : public SurfaceCouche {
  public:
    SurfaceWayland(std::shared_ptr<Connexion> c, Rappels r);
    ~SurfaceWayland() override;
    void placer(const PlacementCouche& p) override;
    void zones_saisie(const std::vector<QRect>& zones) override;
    void repeindre(const QRect& zone = {}) override;
    void animer(bool oui) override { anime_ = oui; }

    wl_surface* surface() const { return surface_; }
    const Rappels& rappels() const { return r_; }

  private:
    static void configure(void* data, zwlr_layer_surface_v1* c, uint32_t serie, uint32_t l,
                          uint32_t h);
    static void fermee(void* data, zwlr_layer_surface_v1*);
    static void image_montree(void* data, wl_callback* cb, uint32_t);
    static void tampon_rendu(void* data, wl_buffer*);
    Tampon* tampon_libre();
    void liberer(Tampon& t);

    std::shared_ptr<Connexion> c_;
    Rappels r_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* couche_ = nullptr;
    // Frame callback still awaited, or null. While animating, its presence holds back the next
    // picture.
    wl_callback* image_ = nullptr;
    std::array<Tampon, 2> tampons_;
    PlacementCouche placement_;
    int largeur_ = 0, hauteur_ = 0;
    bool configuree_ = false;
    // A picture was asked for but not yet painted; configure, image_montree or tampon_rendu takes
    // it up.
    bool a_peindre_ = false;
    // What changed since the last picture shown; all of it when `tout_`.
    QRect zone_;
    bool tout_ = true;
    // The buffer painted last, from which a partial repaint copies the unchanged pixels.
    Tampon* montre_ = nullptr;
    bool anime_ = false;
};

Connexion::~Connexion() {
    // The notifier watches the display's descriptor, so it goes before the disconnect closes it.
    // The proxies are destroyed before the disconnect too.
    guet_.reset();
    if (!display_) return;
    if (pointeur_) wl_pointer_destroy(pointeur_);
    if (siege_) wl_seat_destroy(siege_);
    if (couches) {
        // The destroy request exists only from this version on; for an older binding the local
        // proxy is freed and nothing is sent.
        if (version_couches_ >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION)
            zwlr_layer_shell_v1_destroy(couches);
        else
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(couches));
    }
    if (shm) wl_shm_destroy(shm);
    if (compositeur) wl_compositor_destroy(compositeur);
    if (registre_) wl_registry_destroy(registre_);
    wl_display_disconnect(display_);
}

// Called for each global the compositor announces; the first of each kind is kept.
void Connexion::global(void* data, wl_registry* r, uint32_t nom, const char* interface,
                       uint32_t version) {
    auto* c = static_cast<Connexion*>(data);
    // Binding above the announced version is a protocol error, hence the smaller of the two: a
    // layer shell announced at 3 is bound at 3, one announced at 5 is bound at 4.
    auto lier = [&](const wl_interface* i, uint32_t v) {
        return wl_registry_bind(r, nom, i, std::min(version, v));
    };
    if (!c->compositeur && std::strcmp(interface, wl_compositor_interface.name) == 0) {
        c->compositeur = static_cast<wl_compositor*>(lier(&wl_compositor_interface, 1));
    } else if (!c->shm && std::strcmp(interface, wl_shm_interface.name) == 0) {
        c->shm = static_cast<wl_shm*>(lier(&wl_shm_interface, 1));
    } else if (!c->couches && std::strcmp(interface, zwlr_layer_shell_v1_interface.name) == 0) {
        c->version_couches_ = std::min(version, 4u);
        c->couches = static_cast<zwlr_layer_shell_v1*>(lier(&zwlr_layer_shell_v1_interface, 4));
    } else if (!c->siege_ && std::strcmp(interface, wl_seat_interface.name) == 0) {
        static const wl_seat_listener ecoute = [] {
            wl_seat_listener e{};
            e.capabilities = capacites_siege;
            return e;
        }();
        c->siege_ = static_cast<wl_seat*>(lier(&wl_seat_interface, 1));
        wl_seat_add_listener(c->siege_, &ecoute, c);
    }
}

// Comes again whenever devices are plugged in or out, so the pointer is created and dropped as the
// capability changes.
void Connexion::capacites_siege(void* data, wl_seat* siege, uint32_t capacites) {
    auto* c = static_cast<Connexion*>(data);
    const bool pointeur = capacites & WL_SEAT_CAPABILITY_POINTER;
    if (pointeur && !c->pointeur_) {
        // Bound at version 1: these five events are all it sends.
        static const wl_pointer_listener ecoute = [] {
            wl_pointer_listener e{};
            e.enter = entree;
            e.leave = sortie;
            e.motion = mouvement;
            e.button = bouton;
            e.axis = axe;
            return e;
        }();
        c->pointeur_ = wl_seat_get_pointer(siege);
        wl_pointer_add_listener(c->pointeur_, &ecoute, c);
    } else if (!pointeur && c->pointeur_) {
        wl_pointer_destroy(c->pointeur_);
        c->pointeur_ = nullptr;
        // A destroyed pointer sends no leave event, so the surface is forgotten here.
        c->sous_pointeur = nullptr;
    }
}

void Connexion::entree(void* data, wl_pointer*, uint32_t, wl_surface* s, wl_fixed_t x,
                       wl_fixed_t y) {
    auto* c = static_cast<Connexion*>(data);
    c->sous_pointeur = nullptr;
    // Wayland positions are fixed-point with 8 fractional bits, and the conversion drops the
    // fraction: 3264 stands for 12.75 and gives 12.
    c->position_ = QPoint(wl_fixed_to_int(x), wl_fixed_to_int(y));
    // The event names a wl_surface, which is matched to ours by pointer. It can be null when the
    // surface was destroyed while the event was on its way.
    for (SurfaceWayland* sw : c->surfaces)
        if (s && sw->surface() == s) c->sous_pointeur = sw;
    if (c->sous_pointeur && c->sous_pointeur->rappels().entree)
        c->sous_pointeur->rappels().entree(c->position_);
}

void Connexion::sortie(void* data, wl_pointer*, uint32_t, wl_surface*) {
    auto* c = static_cast<Connexion*>(data);
    SurfaceWayland* sw = std::exchange(c->sous_pointeur, nullptr);
    if (sw && sw->rappels().sortie) sw->rappels().sortie();
}

void Connexion::mouvement(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    auto* c = static_cast<Connexion*>(data);
    c->position_ = QPoint(wl_fixed_to_int(x), wl_fixed_to_int(y));
    if (c->sous_pointeur && c->sous_pointeur->rappels().mouvement)
        c->sous_pointeur->rappels().mouvement(c->position_);
}

void Connexion::bouton(void* data, wl_pointer*, uint32_t, uint32_t, uint32_t bouton,
                       uint32_t etat) {
    auto* c = static_cast<Connexion*>(data);
    // The event names no surface: it belongs to the one the pointer last entered.
    if (bouton != BTN_LEFT || !c->sous_pointeur) return;
    const auto& r = c->sous_pointeur->rappels();
    const auto& rappel = etat == WL_POINTER_BUTTON_STATE_PRESSED ? r.appui : r.relache;
    if (rappel) rappel(c->position_);
}

// On failure, whatever was already obtained stays in the members for the destructor to free.
bool Connexion::ouvrir() {
    display_ = wl_display_connect(nullptr);
    if (!display_) return false;
    static const wl_registry_listener ecoute{global, global_parti};
    registre_ = wl_display_get_registry(display_);
    if (!registre_) return false;
    wl_registry_add_listener(registre_, &ecoute, this);
    // The globals, then the seat's answer about its pointer.
    if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) return false;
    // The seat is not required: without one the surfaces still show, but get no pointer events.
    if (!compositeur || !shm || !couches) return false;
    // Created after the round trips, which read the socket themselves.
    guet_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(guet_.get(), &QSocketNotifier::activated, guet_.get(), [this] { lire(); });
    return true;
}

void Connexion::lire() {
    if (!vivante()) return;
    // prepare_read fails when events are already queued; reading is then skipped and the queue is
    // dispatched first. After a success, a read or a cancel has to follow.
    if (wl_display_prepare_read(display_) == 0) wl_display_read_events(display_);
    wl_display_dispatch_pending(display_);
    // Sends what the listeners have just queued, such as the acknowledgement of a configure and
    // the picture that goes with it.
    envoyer();
}

// Wayland requests wait in a local buffer until flushed, so the surface's operations end with this
// call.
void Connexion::envoyer() {
    if (!vivante()) return;
    wl_display_flush(display_);
    verifier();
}

void Connexion::verifier() {
    // The compositor went or refused a request: the connection is over, the surfaces stay blank.
    if (wl_display_get_error(display_) == 0) return;
    morte_ = true;
    // A closed socket stays readable, so an active notifier would wake the program without end.
    if (guet_) guet_->setEnabled(false);
}

SurfaceWayland::SurfaceWayland(std::shared_ptr<Connexion> c, Rappels r)
    : c_(std::move(c)), r_(std::move(r)) {
    for (Tampon& t : tampons_)
        t.surface = this;
    // On a dead connection `surface_` and `couche_` stay null, and the methods that would use them
    // return early.
    if (!c_->vivante()) return;
    surface_ = wl_compositor_create_surface(c_->compositeur);
    // The null output leaves the choice of screen to the compositor.
    couche_ = zwlr_layer_shell_v1_get_layer_surface(c_->couches, surface_, nullptr,
                                                    ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "veltora");
    static const zwlr_layer_surface_v1_listener ecoute{configure, fermee};
    zwlr_layer_surface_v1_add_listener(couche_, &ecoute, this);
    zwlr_layer_surface_v1_set_exclusive_zone(couche_, 0);
    zwlr_layer_surface_v1_set_keyboard_interactivity(
        couche_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
    // Nothing is committed yet: the first commit belongs to placer, once size and anchors are set.
    c_->surfaces.push_back(this);
}

SurfaceWayland::~SurfaceWayland() {
    // Leaves the list and the pointer first, so no later event is passed to this surface.
    std::erase(c_->surfaces, this);
    if (c_->sous_pointeur == this) c_->sous_pointeur = nullptr;
    if (image_) wl_callback_destroy(image_);
    for (Tampon& t : tampons_)
        liberer(t);
    // The layer role has to go before the wl_surface it was given to.
    if (couche_) zwlr_layer_surface_v1_destroy(couche_);
    if (surface_) wl_surface_destroy(surface_);
    c_->envoyer();
}

void SurfaceWayland::placer(const PlacementCouche& p) {
    if (!couche_ || !c_->vivante()) return;
    // A first placement equal to the default must still go out: without that commit the compositor
    // never sends a configure, and nothing is ever painted.
    const bool premier = !configuree_ && placement_ == PlacementCouche{};
    if (!premier && p == placement_) return;
    placement_ = p;
    // A size of 0 leaves that dimension to the compositor, which the protocol allows only when the
    // surface is anchored to both opposite edges.
    zwlr_layer_surface_v1_set_size(couche_, uint32_t(std::max(0, p.largeur)),
                                   uint32_t(std::max(0, p.hauteur)));
    zwlr_layer_surface_v1_set_anchor(couche_, p.ancres);
    zwlr_layer_surface_v1_set_margin(couche_, p.marge_haut, p.marge_droite, p.marge_bas,
                                     p.marge_gauche);
    // The compositor answers with the size it gives, and the picture follows.
    wl_surface_commit(surface_);
    c_->envoyer();
}

// Outside these zones the pointer reaches whatever lies below. An empty list makes an empty
// region, so the whole surface lets the pointer through.
void SurfaceWayland::zones_saisie(const std::vector<QRect>& zones) {
    if (!surface_ || !c_->vivante()) return;
    wl_region* region = wl_compositor_create_region(c_->compositeur);
    for (const QRect& z : zones)
        wl_region_add(region, z.x(), z.y(), z.width(), z.height());
    wl_surface_set_input_region(surface_, region);
    // The surface keeps its own copy of the region, so it can go at once.
    wl_region_destroy(region);
    // The region takes effect at a commit. Before the first configure it stays pending and goes
    // out with the commit in placer or with the first picture.
    if (configuree_) wl_surface_commit(surface_);
    c_->envoyer();
}

void SurfaceWayland::configure(void* data, zwlr_layer_surface_v1* c, uint32_t serie, uint32_t l,
                               uint32_t h) {
    auto* s = static_cast<SurfaceWayland*>(data);
    // The acknowledgement has to come before the commit that answers it, which repeindre makes.
    zwlr_layer_surface_v1_ack_configure(c, serie);
    // A 0 means the compositor leaves that dimension to us: if 300 by 80 was asked for and 0 by 80
    // comes back, the surface is 300 by 80.
    s->largeur_ = l ? int(l) : s->placement_.largeur;
    s->hauteur_ = h ? int(h) : s->placement_.hauteur;
    s->configuree_ = true;
    s->repeindre();
}

void SurfaceWayland::fermee(void* data, zwlr_layer_surface_v1*) {
    // The output went: nothing more is shown on this surface.
    auto* s = static_cast<SurfaceWayland*>(data);
    s->configuree_ = false;
    // With both fields reset, placer treats the next placement as a first one.
    s->placement_ = {};
}

void SurfaceWayland::image_montree(void* data, wl_callback* cb, uint32_t) {
    auto* s = static_cast<SurfaceWayland*>(data);
    wl_callback_destroy(cb);
    // Cleared before repainting, since repeindre gives up while animating with a callback pending.
    // Several requests made in the meantime end up in one picture.
    s->image_ = nullptr;
    if (s->a_peindre_) s->repeindre();
}

void SurfaceWayland::tampon_rendu(void* data, wl_buffer*) {
    auto* t = static_cast<Tampon*>(data);
    // The compositor no longer reads these pixels, so a picture that found both buffers taken can
    // now be painted.
    t->occupe = false;
    if (t->surface->a_peindre_) t->surface->repeindre();
}

void SurfaceWayland::liberer(Tampon& t) {
    // repeindre must not copy from memory about to be unmapped; with no last picture it paints
    // everything.
    if (montre_ == &t) montre_ = nullptr;
    if (t.buffer) wl_buffer_destroy(t.buffer);
    if (t.memoire) munmap(t.memoire, t.octets);
    t.buffer = nullptr;
    t.memoire = nullptr;
    t.octets = 0;
    t.occupe = false;
}

// Prefers a free buffer of the right size and otherwise rebuilds a free one. Null when both are
// taken, when the size is refused, or when shared memory cannot be had.
Tampon* SurfaceWayland::tampon_libre() {
    const std::optional<TailleTampon> taille = taille_tampon(largeur_, hauteur_);
    if (!taille) return nullptr;
    for (Tampon& t : tampons_)
        if (!t.occupe && t.buffer && t.largeur == largeur_ && t.hauteur == hauteur_) return &t;
    for (Tampon& t : tampons_) {
        if (t.occupe) continue;
        liberer(t);
        const int fd = memfd_create("veltora-couche", MFD_CLOEXEC);
        if (fd < 0) return nullptr;
        void* m = MAP_FAILED;
        // A new memfd has length 0, and touching mapped pages past its end would kill the program,
        // so the length is set before mapping.
        if (ftruncate(fd, off_t(taille->octets)) == 0)
            m = mmap(nullptr, taille->octets, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (m == MAP_FAILED) {
            close(fd);
            return nullptr;
        }
        wl_shm_pool* reserve = wl_shm_create_pool(c_->shm, fd, int32_t(taille->octets));
        t.buffer = wl_shm_pool_create_buffer(reserve, 0, largeur_, hauteur_, taille->pas,
                                             WL_SHM_FORMAT_ARGB8888);
        // The buffer keeps the pool's memory alive on the compositor's side.
        wl_shm_pool_destroy(reserve);
        // libwayland duplicated the descriptor for the request and the mapping does not need it,
        // so it is not kept open.
        close(fd);
        static const wl_buffer_listener ecoute{tampon_rendu};
        // The listener keeps this Tampon's address, which holds because the array lives inside the
        // surface.
        wl_buffer_add_listener(t.buffer, &ecoute, &t);
        t.memoire = m;
        t.octets = taille->octets;
        t.largeur = largeur_;
        t.hauteur = hauteur_;
        t.pas = taille->pas;
        return &t;
    }
    return nullptr;
}

void SurfaceWayland::repeindre(const QRect& changee) {
    // Set before any early return, so that a request which cannot be met now is remembered.
    a_peindre_ = true;
    // An empty rectangle asks for the whole picture. Others add up to their bounding box: 10 by 10
    // at x 0 and another at x 20 give one zone 30 wide.
    if (changee.isEmpty())
        tout_ = true;
    else
        zone_ |= changee;
    // Waits for a size, for a live connection and, while animating, for the compositor to ask for
    // the next frame.
    if (!configuree_ || !c_->vivante() || (anime_ && image_)) return;
    Tampon* t = tampon_libre();
    // Both pictures are still with the compositor: the one it gives back is painted then.
    if (!t) return;
    a_peindre_ = false;
    const QRect cadre(0, 0, t->largeur, t->hauteur);
    // A partial repaint needs a last picture of the same size to copy from.
    const bool tout =
        tout_ || !montre_ || montre_->largeur != t->largeur || montre_->hauteur != t->hauteur;
    const QRect zone = tout ? cadre : zone_ & cadre;
    tout_ = false;
    zone_ = QRect();
    // Only the zone is painted: the rest comes from the picture shown last. Painting less keeps
    // the raster engine from spreading small glyphs over its threads every second.
    if (!tout && montre_ != t) std::memcpy(t->memoire, montre_->memoire, t->octets);
    // ARGB32 premultiplied, in the machine's byte order: the compositor's ARGB8888.
    QImage image(static_cast<uchar*>(t->memoire), t->largeur, t->hauteur, t->pas,
                 QImage::Format_ARGB32_Premultiplied);
    {
        // The inner block ends the painter before attenuer works on the same memory directly.
        QPainter p(&image);
        // `peindre` is given no zone and may draw everything; the clip keeps the rest of the
        // picture as it was.
        p.setClipRect(zone);
        // Source mode writes the transparent pixels over the old ones; blending them would leave
        // the old picture in place.
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(zone, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (r_.peindre) r_.peindre(p);
    }
    // Only the zone, because the copied pixels already went through this. After a change in what
    // `opacite` returns, the whole surface has to be repainted, or two opacities show side by
    // side.
    if (r_.opacite)
        attenuer(static_cast<std::uint32_t*>(t->memoire), t->pas, zone.x(), zone.y(), zone.width(),
                 zone.height(), r_.opacite());
    montre_ = t;
    wl_surface_attach(surface_, t->buffer, 0, 0);
    wl_surface_damage(surface_, zone.x(), zone.y(), zone.width(), zone.height());
    if (anime_) {
        static const wl_callback_listener ecoute{image_montree};
        // Asked for before the commit, because the callback belongs to the picture committed next.
        image_ = wl_surface_frame(surface_);
        wl_callback_add_listener(image_, &ecoute, this);
    }
    t->occupe = true;
    wl_surface_commit(surface_);
    c_->envoyer();
}

} // namespace

// The returned function shares ownership of the connection, which closes once that function, its
// copies and the last surface are gone. If the connection dies later, the function returns null
// instead of a surface.
FabriqueCouches fabrique_couches_wayland() {
    auto c = std::make_shared<Connexion>();
    if (!c->ouvrir()) return {};
    return [c](SurfaceCouche::Rappels r) -> std::unique_ptr<SurfaceCouche> {
        if (!c->vivante()) return nullptr;
        return std::make_unique<SurfaceWayland>(c, std::move(r));
    };
}

} // namespace veltora
