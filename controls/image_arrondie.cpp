/*
 * Frames a picture by drawing it square and covering its corners with four patches in the
 * surrounding colour. montrer and apply_fond store their input and redraw; calculer then rebuilds
 * the patches, which peindre lays over the picture. The patches match only while the given colour
 * is that of the real surroundings.
 */
#include "controls/image_arrondie.h"

#include "controls/formes.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltora {

namespace {

constexpr double DEG = std::numbers::pi / 180;
} // namespace

ImageArrondie::ImageArrondie(QWidget* parent, const std::string& fond)
    : Controle(parent, palette_theme("dark")), fond_couleur_(fond) {
    setFixedSize(1, 1);
    redraw();
}

void ImageArrondie::montrer(const QPixmap& image) {
    image_ = image;
    QSizeF t = image.deviceIndependentSize();
    setFixedSize(std::max(1, int(std::ceil(t.width()))), std::max(1, int(std::ceil(t.height()))));
    redraw();
}

void ImageArrondie::apply_fond(const std::string& fond) {
    fond_couleur_ = fond;
    redraw();
}

int ImageArrondie::rayon_pour(int l, int h) {
    // 40 x 20 gives 10, while 3 x 50 gives 1 and so 0, which leaves the corners square.
    int r = std::min({RAYON, l / 2, h / 2});
    return r < 2 ? 0 : r;
}

void ImageArrondie::calculer() {
    fond_ = qcouleur(fond_couleur_);
    // Emptied before the early returns, so a smaller or null picture keeps no patches from the
    // previous one.
    coins_.clear();
    if (image_.isNull()) return;
    QSizeF t = image_.deviceIndependentSize();
    int l = int(std::ceil(t.width())), h = int(std::ceil(t.height()));
    int r = rayon_pour(l, h);
    if (!r) return;
    struct Coin {
        double cx, cy, a0;
        QPointF pointe;
    };
    const Coin coins[] = {{double(r), double(r), 90, QPointF(0, 0)},
                          {double(l - r), double(r), 0, QPointF(l, 0)},
                          {double(l - r), double(h - r), 270, QPointF(l, h)},
                          {double(r), double(h - r), 180, QPointF(0, h)}};
    for (const auto& c : coins) {
        QPolygonF poly;
        poly << c.pointe;
        for (int k = 0; k <= 18; ++k) {
            double a = (c.a0 + 5 * k) * DEG;
            // Each patch joins the picture's corner to 19 arc points, 5 degrees apart. The sine is
            // subtracted because y points down: with r = 14 the top-left arc runs from (14, 0) to
            // (0, 14).
            poly << QPointF(c.cx + r * std::cos(a), c.cy - r * std::sin(a));
        }
        coins_.push_back(poly);
    }
}

void ImageArrondie::peindre(QPainter& p) {
    if (image_.isNull()) return;
    p.drawPixmap(QPointF(0, 0), image_);
    p.setPen(Qt::NoPen);
    p.setBrush(fond_);
    for (const auto& c : coins_)
        p.drawPolygon(c);
}

} // namespace veltora
