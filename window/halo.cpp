#include "window/halo.h"

#include "core/config.h"
#include "platform/shared/surface_couche.h"
#include "window/halo_calcul.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <cmath>

namespace veltora {

BandeHalo::BandeHalo(const QColor& couleur, std::function<void()> sur_clic)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint),
      couleur_(couleur), sur_clic_(std::move(sur_clic)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::NoFocus);
    setWindowTitle(QStringLiteral("Veltora halo"));
}

void BandeHalo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), couleur_);
}

void BandeHalo::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && sur_clic_) sur_clic_();
}

ScreenGlow::ScreenGlow(const Json& cfg, Timers& timers, const Clock& clock, bool mouvement_reduit,
                       const Capacites& capacites)
    : cfg_(cfg), timers_(timers), clock_(clock), reduit_(mouvement_reduit),
      haut_(capacites.barre_menus_haut), possible_(halo_possible(capacites)),
      opacite_visible_(capacites.opacite_animable), fabrique_(capacites.couches) {}

ScreenGlow::~ScreenGlow() {
    stop();
}

void ScreenGlow::start(const std::string& couleur, double duree) {
    stop();
    if (!possible_ || !lire(cfg_, CLE_GLOW)) return;
    double d = duree != 0 ? duree : lire(cfg_, CLE_GLOW_DUREE);
    QScreen* ecran = QGuiApplication::primaryScreen();
    if (!ecran) return;
    QRect g = ecran->geometry();
    QColor c(QString::fromStdString(couleur));
    if (!c.isValid()) c = QColor(QStringLiteral("#888888"));
    // A compositing manager may come or go during the day: asked at each glow. On the overlay
    // layer the opacity is painted, and always shows.
    respire_ = fabrique_ || (opacite_visible_ && opacite_visible_());
    // Still bands take the calm opacity, should it show after all.
    opacite_ = respire_ ? 0.0 : opacite_halo(0, true);
    couleur_ = c;
    for (const Bande& b : bandes_halo(g.width(), g.height(), haut_)) {
        if (fabrique_) {
            SurfaceCouche::Rappels r;
            r.peindre = [this](QPainter& p) {
                QColor teinte = couleur_;
                teinte.setAlphaF(float(opacite_));
                // Written, not blended: a plain fill of memory, where a blend would be spread
                // over the raster engine's threads at every picture of the breath.
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.fillRect(QRect(0, 0, p.device()->width(), p.device()->height()), teinte);
            };
            // Not inside the surface's own event: it goes after.
            r.appui = [this](QPoint) { timers_.arm(0, [this] { stop(); }); };
            std::unique_ptr<SurfaceCouche> s = fabrique_(std::move(r));
            if (!s) continue;
            s->placer(placement_couche(b.x, b.y, b.largeur, b.hauteur, g.width(), g.height()));
            s->animer(respire_);
            couches_.push_back(std::move(s));
            continue;
        }
        // closing deletes later, so the band may go inside its own click
        auto* w = new BandeHalo(c, [this] { stop(); });
        w->setGeometry(g.x() + b.x, g.y() + b.y, b.largeur, b.hauteur);
        w->setWindowOpacity(opacite_);
        w->show();
        bandes_.push_back(w);
    }
    fin_ = clock_.monotonic() + d;
    pulser();
}

void ScreenGlow::pulser() {
    anim_.reset();
    if (!visible()) return;
    double t = clock_.monotonic();
    if (fin_ && t >= *fin_) {
        stop();
        return;
    }
    if (!respire_) {
        // Nothing changes on screen before the end: one wake-up, then (at most) an hour's more.
        double reste = fin_ ? *fin_ - t : 3600;
        anim_ = timers_.arm(reste < 3600 ? int(std::ceil(reste * 1000)) : 3600 * 1000,
                            [this] { pulser(); });
        return;
    }
    const double avant = opacite_;
    opacite_ = opacite_halo(t, reduit_);
    for (auto& b : bandes_)
        if (b) b->setWindowOpacity(opacite_);
    if (opacite_ != avant)
        for (auto& s : couches_)
            s->repeindre();
    anim_ = timers_.arm(reduit_ ? PAS_HALO_CALME_MS : PAS_HALO_MS, [this] { pulser(); });
}

void ScreenGlow::stop() {
    if (anim_) {
        timers_.cancel(*anim_);
        anim_.reset();
    }
    for (auto& b : bandes_)
        if (b) b->close();
    bandes_.clear();
    couches_.clear();
    fin_.reset();
}

} // namespace veltora
