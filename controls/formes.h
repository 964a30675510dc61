// Smooth rounded shapes: anti-aliased pixmaps kept in a small process-wide cache, the polygon
// outline they fall back to, and what a control keeps to paint one of them.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QPolygonF>
#include <cstddef>
#include <functional>
#include <optional>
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
// The same shape's fill painted straight onto `p` from (0, 0), without its corners: for shapes as
// large as a card, whose image would hold a window's worth of pixels for a rare repaint.
void peindre_arrondi(class QPainter& p, int w, int h, double rayon, const QColor& remplissage);

// Outline of a rounded rectangle from (x0, y0) to (x1, y1): four corners of segments + 1 points,
// running clockwise on screen from the right end of the bottom-right corner.
QPolygonF points_arrondis(double x0, double y0, double x1, double y1, double rayon,
                          int segments = 6);

// What a rounded shape's image is made from: its size, radius, the surface under its corners, the
// density, whether it goes through the cache, and the polygon (corners from (x0, y0) to (x1, y1),
// `segments` per corner) drawn instead when no image can be made.
struct DemandeForme {
    int w = 0, h = 0;
    double rayon = 0;
    QColor fond;
    qreal dpr = 1.0;
    bool cache = true;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int segments = 6;
};

// One placed shape: the image at `pos`, or, without one, the polygon in `couleur`. Holding it keeps
// the pixmap alive as long as the control shows it. A shape made from a request draws its image at
// its first paint: a control of a view not shown yet, or a colour a re-theme passes over, costs
// no pixels.
struct Forme {
    mutable QPixmap image;
    QPointF pos;
    mutable QPolygonF contour;
    QColor couleur;
    mutable std::optional<DemandeForme> demande;
    void peindre(class QPainter& p) const;
    // Makes the image now if it waits for its first paint.
    void preparer() const;
};

// The shape at `pos` from `image`, or from the polygon `repli` builds when there is no image.
Forme poser_forme(QPointF pos, QPixmap image, const std::function<QPolygonF()>& repli,
                  const QColor& couleur);

// The shape at `pos` in `remplissage`, its image made at its first paint.
Forme forme_differee(QPointF pos, const DemandeForme& d, const QColor& remplissage);

// A w x h rounded shape at (x, y) (whole pixels), from the cache unless `cache` is off, or its
// polygon of `segments` per corner in the same colour; made at its first paint.
Forme forme_arrondie(double x, double y, double w, double h, double rayon, const QColor& fond,
                     const QColor& remplissage, qreal dpr, int segments = 6, bool cache = true);

} // namespace veltora
