// Smooth rounded shapes: anti-aliased pixmaps kept in a small process-wide cache, the polygon
// outline they fall back to, and what a control keeps to paint one of them.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPolygonF>
#include <cstddef>
#include <functional>
#include <string>

namespace veltora {

// "#rrggbb" to a Qt colour; the empty string gives a fully transparent colour.
QColor qcouleur(const std::string& c);

// A rounded rectangle of w x h logical pixels filled with `remplissage`, its corners in `fond`
// (the surface it sits on, so the shape melts into it). The radius is limited to half the shorter
// side: half the height gives round ends, half the side of a square a disc. The pixmap is sized for
// `dpr`. Null when w or h is below 1 or the pixmap cannot be made; callers then draw the polygon.
// With `cache`, the image is kept under (dpr, w, h, radius to 0.1, fond, remplissage); the cache is
// emptied whenever it holds more than 400 images when a new one is to be stored. Controls whose
// size follows the layout (cards) pass cache = false.
QPixmap image_arrondie(int w, int h, double rayon, const QColor& fond, const QColor& remplissage,
                       bool cache = true, qreal dpr = 1.0);
std::size_t taille_cache_formes();

// Outline of a rounded rectangle from (x0, y0) to (x1, y1): four corners of segments + 1 points,
// running clockwise on screen from the right end of the bottom-right corner.
QPolygonF points_arrondis(double x0, double y0, double x1, double y1, double rayon,
                          int segments = 6);

// One placed shape: the image at `pos`, or, without one, the polygon in `couleur`. Holding it keeps
// the pixmap alive as long as the control shows it.
struct Forme {
    QPixmap image;
    QPointF pos;
    QPolygonF contour;
    QColor couleur;
    void peindre(class QPainter& p) const;
};

// The shape at `pos` from `image`, or from the polygon `repli` builds when there is no image.
Forme poser_forme(QPointF pos, QPixmap image, const std::function<QPolygonF()>& repli,
                  const QColor& couleur);

// A w x h rounded shape at (x, y) (whole pixels), from the cache unless `cache` is off, or its
// polygon of `segments` per corner in the same colour.
Forme forme_arrondie(double x, double y, double w, double h, double rayon, const QColor& fond,
                     const QColor& remplissage, qreal dpr, int segments = 6, bool cache = true);

} // namespace veltora
