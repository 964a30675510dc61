/*
 * Builds rounded rectangles as pixmaps, sharing equal ones through one map, and falls back to a
 * polygon when no pixmap can be made. forme_arrondie and forme_differee only record a request; the
 * first peindre, through preparer, turns it into an image or an outline, and later paints reuse
 * that result. poser_forme skips the request and takes an image that already exists.
 */
#include "controls/formes.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace veltora {

QColor qcouleur(const std::string& c) {
    if (c.empty()) return QColor(Qt::transparent);
    return QColor(QString::fromStdString(c));
}

namespace {

// Qt pixmaps are not tied to a toolkit context the way the images of other toolkits are, but they
// are tied to a pixel density: the density stands where the owning context would.
using Cle = std::tuple<qreal, int, int, long, QRgb, QRgb>;

std::map<Cle, QPixmap>& cache_formes() {
    static std::map<Cle, QPixmap> cache;
    return cache;
}

constexpr std::size_t CACHE_MAX = 400;

} // namespace

std::size_t taille_cache_formes() {
    return cache_formes().size();
}

void peindre_arrondi(QPainter& p, int w, int h, double rayon, const QColor& remplissage) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(remplissage);
    // The limit is half the shorter side: a radius of 20 on 80 x 26 becomes 13.
    double r = std::clamp(rayon, 0.0, std::min(w, h) / 2.0);
    p.drawRoundedRect(QRectF(0, 0, w, h), r, r);
    p.restore();
}

QPixmap image_arrondie(int w, int h, double rayon, const QColor& fond, const QColor& remplissage,
                       bool cache, qreal dpr) {
    if (w < 1 || h < 1) return {};
    // Written as a negation so that NaN is replaced too, along with zero and negative densities.
    if (!(dpr > 0)) dpr = 1.0;
    // The radius is keyed in tenths, so 6.0 and 6.04 share one image. Both colours belong to the
    // key because the corners are baked in with the fill.
    Cle cle{dpr, w, h, std::lround(rayon * 10), fond.rgba(), remplissage.rgba()};
    auto& c = cache_formes();
    if (cache) {
        auto it = c.find(cle);
        if (it != c.end()) return it->second;
    }
    // Rounded up so that the last partial pixel is covered: 101 logical pixels at 1.25 need
    // 126.25, hence 127.
    QPixmap img(std::max(1, int(std::ceil(w * dpr))), std::max(1, int(std::ceil(h * dpr))));
    if (img.isNull()) return {};
    img.setDevicePixelRatio(dpr);
    // The surface colour goes down first, so the anti-aliased edge of the shape blends into it.
    img.fill(fond);
    {
        // The inner block ends the painter before the pixmap is copied into the cache or returned.
        QPainter p(&img);
        peindre_arrondi(p, w, h, rayon, remplissage);
    }
    if (cache) {
        // Tested before storing, so the map can reach 401 images; the next new one empties it and
        // is stored alone. Shapes that already hold a pixmap keep it, since QPixmap copies share
        // their data.
        if (c.size() > CACHE_MAX) c.clear();
        c.emplace(cle, img);
    }
    return img;
}

QPolygonF points_arrondis(double x0, double y0, double x1, double y1, double rayon, int segments) {
    double r = std::min({rayon, (x1 - x0) / 2, (y1 - y0) / 2});
    // At least one segment, because the angle below divides by it.
    segments = std::max(1, segments);
    struct Coin {
        double cx, cy, depart;
    };
    // Each corner starts at its angle in degrees and sweeps 90 more. With y pointing down, rising
    // angles turn clockwise on screen; 6 segments give 15 degree steps and 28 points in all.
    const Coin coins[] = {
        {x1 - r, y1 - r, 0}, {x0 + r, y1 - r, 90}, {x0 + r, y0 + r, 180}, {x1 - r, y0 + r, 270}};
    QPolygonF pts;
    pts.reserve(4 * (segments + 1));
    for (const auto& c : coins) {
        for (int i = 0; i <= segments; ++i) {
            double a = (c.depart + 90.0 * i / segments) * std::numbers::pi / 180.0;
            pts << QPointF(c.cx + r * std::cos(a), c.cy + r * std::sin(a));
        }
    }
    return pts;
}

void Forme::preparer() const {
    if (!demande) return;
    const DemandeForme d = *demande;
    // Cleared before the work, so a request is tried once, even when it ends in the polygon.
    demande.reset();
    image = image_arrondie(d.w, d.h, d.rayon, d.fond, couleur, d.cache, d.dpr);
    if (image.isNull()) contour = points_arrondis(d.x0, d.y0, d.x1, d.y1, d.rayon, d.segments);
}

void Forme::peindre(QPainter& p) const {
    preparer();
    if (!image.isNull()) {
        p.drawPixmap(pos, image);
        return;
    }
    if (contour.isEmpty()) return;
    p.save();
    p.setPen(QPen(couleur, 1));
    p.setBrush(couleur);
    p.drawPolygon(contour);
    p.restore();
}

Forme poser_forme(QPointF pos, QPixmap image, const std::function<QPolygonF()>& repli,
                  const QColor& couleur) {
    Forme f;
    f.pos = pos;
    f.couleur = couleur;
    if (image.isNull()) {
        if (repli) f.contour = repli();
    } else {
        f.image = std::move(image);
    }
    return f;
}

Forme forme_differee(QPointF pos, const DemandeForme& d, const QColor& remplissage) {
    Forme f;
    f.pos = pos;
    f.couleur = remplissage;
    f.demande = d;
    return f;
}

Forme forme_arrondie(double x, double y, double w, double h, double rayon, const QColor& fond,
                     const QColor& remplissage, qreal dpr, int segments, bool cache) {
    DemandeForme d;
    d.w = int(w);
    d.h = int(h);
    d.rayon = rayon;
    d.fond = fond;
    d.dpr = dpr;
    d.cache = cache;
    d.x0 = x;
    d.y0 = y;
    // The outline ends one pixel short because its 1 px pen widens it: x = 0 and w = 80 give 79.
    d.x1 = x + w - 1;
    d.y1 = y + h - 1;
    d.segments = segments;
    // The image's position loses its fraction (3.7 becomes 3), while the fallback polygon keeps
    // it.
    return forme_differee({double(int(x)), double(int(y))}, d, remplissage);
}

} // namespace veltora
