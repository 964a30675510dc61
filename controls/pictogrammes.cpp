/*
 * Draws small icons with painter primitives, choosing the shape by comparing a name. Each drawing
 * function saves the painter and restores it at the end, so pens and brushes set for an icon do
 * not leak into the caller's drawing. The local helpers set up a pen and brush pair or convert
 * coordinates, and the shapes are then laid out as offsets from a centre or in a fixed box. The
 * pictograms scale with a size unit, whereas the other icons have fixed dimensions.
 */
#include "controls/pictogrammes.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltora {

namespace {

// Fills shapes and outlines them in the same colour, which grows them by half the outline on each
// side. A width of 0 has to become NoPen, because Qt draws a zero-width pen as a one-pixel line.
void plein(QPainter& p, const QColor& c, double contour = 1.0) {
    p.setPen(contour > 0 ? QPen(c, contour, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin)
                         : QPen(Qt::NoPen));
    p.setBrush(c);
}

// Sets up a line pen and clears the brush, so that closed shapes drawn next stay hollow.
void trait(QPainter& p, const QColor& c, double largeur, Qt::PenCapStyle bout = Qt::FlatCap) {
    p.setPen(QPen(c, largeur, Qt::SolidLine, bout, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

void stylo(QPainter& p, const QColor& c, double largeur) {
    p.setPen(QPen(c, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

// Takes two opposite corners; QRectF's four-number constructor would read the last two as width
// and height.
QRectF boite(double x0, double y0, double x1, double y1) {
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// An arc of the ellipse in a box, angles in degrees counter-clockwise from 3 o'clock.
void arc(QPainter& p, const QRectF& b, double depart, double etendue) {
    // Qt counts arc angles in sixteenths of a degree: a start of 250 degrees becomes 4000.
    p.drawArc(b, int(std::lround(depart * 16)), int(std::lround(etendue * 16)));
}

} // namespace

void dessiner_picto(QPainter& p, const std::string& nom, double cx, double cy, double t,
                    const QColor& couleur) {
    p.save();
    if (nom == "lecture") {
        // The wide round-joined outline rounds the triangle's corners.
        p.setPen(QPen(couleur, 0.22 * t, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(couleur);
        // The horizontal offsets nearly cancel (-0.30 - 0.30 + 0.68 = 0.08), which puts the
        // triangle's centre of mass almost on cx and makes it look centred.
        p.drawPolygon(QPolygonF({QPointF(cx - 0.30 * t, cy - 0.62 * t), QPointF(cx + 0.68 * t, cy),
                                 QPointF(cx - 0.30 * t, cy + 0.62 * t)}));
    } else if (nom == "pause") {
        plein(p, couleur);
        // At t = 10 the bars cover 1.8 to 4.2 on each side of cx, before the outline widens them.
        for (double x : {cx - 0.3 * t, cx + 0.3 * t})
            p.drawRect(
                QRectF(QPointF(x - 0.12 * t, cy - 0.58 * t), QPointF(x + 0.12 * t, cy + 0.58 * t)));
    } else if (nom == "suivant") {
        plein(p, couleur);
        p.drawPolygon(QPolygonF({QPointF(cx - 0.62 * t, cy - 0.58 * t), QPointF(cx + 0.18 * t, cy),
                                 QPointF(cx - 0.62 * t, cy + 0.58 * t)}));
        // The bar starts 0.16 t after the triangle's tip, which ends at 0.18 t.
        p.drawRect(
            QRectF(QPointF(cx + 0.34 * t, cy - 0.58 * t), QPointF(cx + 0.56 * t, cy + 0.58 * t)));
    } else if (nom == "agrandir") {
        // The floor keeps small icons legible; the scaled width takes over above t of about 8.9.
        trait(p, couleur, std::max(1.6, 0.18 * t), Qt::RoundCap);
        // The sign mirrors one arrow through the centre: -1 points up and left, 1 down and right.
        // At t = 10 the tip lies 6.2 from the centre on both axes, with barbs running 4.4 back
        // from it.
        for (double s : {-1.0, 1.0}) {
            QPointF pointe(cx + 0.62 * t * s, cy + 0.62 * t * s);
            p.drawLine(QPointF(cx - 0.1 * t * s, cy - 0.1 * t * s), pointe);
            p.drawLine(pointe, pointe - QPointF(0.44 * t * s, 0));
            p.drawLine(pointe, pointe - QPointF(0, 0.44 * t * s));
        }
    } else if (nom == "reset") {
        double r = 0.62 * t;
        trait(p, couleur, std::max(2.0, 0.2 * t));
        // The arc runs counter-clockwise from 40 to 320 degrees, leaving an 80 degree gap centred
        // on the right.
        p.drawArc(QRectF(cx - r, cy - r, 2 * r, 2 * r), 40 * 16, 280 * 16);
        double a = 40 * std::numbers::pi / 180;
        // The sine is subtracted because the painter's y axis points down while arc angles turn
        // counter-clockwise. This makes d the arc's starting point, where the arrowhead is placed.
        QPointF d(cx + r * std::cos(a), cy - r * std::sin(a));
        plein(p, couleur);
        p.drawPolygon(QPolygonF({d + QPointF(-0.05 * t, -0.34 * t), d + QPointF(0.34 * t, 0.02 * t),
                                 d + QPointF(-0.16 * t, 0.24 * t)}));
    }
    p.restore();
}

void dessiner_glyphe_lien(QPainter& p, const std::string& nom, double cx, double cy,
                          const QColor& couleur) {
    p.save();
    p.setBrush(Qt::NoBrush);
    if (nom == "roue") {
        p.setPen(QPen(couleur, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawEllipse(QPointF(cx, cy), 2.6, 2.6);
        p.setPen(QPen(couleur, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The teeth run from radius 3.7 to 6.4, one every 60 degrees. With y pointing down, k = 0
        // lies to the right and k = 1 below it.
        for (int k = 0; k < 6; ++k) {
            double a = k * 60 * std::numbers::pi / 180;
            QPointF u(std::cos(a), std::sin(a));
            p.drawLine(QPointF(cx, cy) + 3.7 * u, QPointF(cx, cy) + 6.4 * u);
        }
    } else if (nom == "maison") {
        p.setPen(QPen(couleur, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPolyline(
            QPolygonF({QPointF(cx - 6.5, cy), QPointF(cx, cy - 6), QPointF(cx + 6.5, cy)}));
        // The walls stand 4.6 from the centre and the roof reaches 6.5, so the eaves overhang by
        // 1.9 on each side.
        p.drawLine(QPointF(cx - 4.6, cy - 0.6), QPointF(cx - 4.6, cy + 6));
        p.drawLine(QPointF(cx + 4.6, cy - 0.6), QPointF(cx + 4.6, cy + 6));
        p.drawLine(QPointF(cx - 4.6, cy + 6), QPointF(cx + 4.6, cy + 6));
    }
    p.restore();
}

const std::map<std::string, std::string>& ICONES_ETATS() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::map<std::string, std::string> m = {
        {"yeux", "yeux"}, {"nuque", "nuque"},     {"dos", "dos"},     {"poignets", "poignets"},
        {"tete", "tete"}, {"energie", "energie"}, {"moral", "moral"}, {"", "bien"}};
    return m;
}

std::string icone_etat(const std::string& cle) {
    // A lookup with find leaves the shared map alone, and its end result selects the fallback.
    auto it = ICONES_ETATS().find(cle);
    return it != ICONES_ETATS().end() ? it->second : "bien";
}

void dessiner_icone_etat(QPainter& p, const std::string& nom, double cx, double cy,
                         const QColor& couleur) {
    const double r = TAILLE_ICONE_ETAT / 2.0;
    p.save();
    stylo(p, couleur, 1.7);
    auto ligne = [&](double x0, double y0, double x1, double y1) {
        p.drawLine(QPointF(x0, y0), QPointF(x1, y1));
    };
    if (nom == "yeux") {
        QRectF b = boite(cx - r, cy - 0.8 * r, cx + r, cy + 0.8 * r);
        // The upper and lower halves together close an ellipse 22 wide and 17.6 high around the
        // pupil.
        arc(p, b, 0, 180);
        arc(p, b, 180, 180);
        p.drawEllipse(QPointF(cx, cy), 3, 3);
    } else if (nom == "nuque") {
        // With r = 11 the head spans cy - 11 to cy - 1, the neck continues to cy + 2 and the
        // shoulder line lies at cy + 6.
        p.drawEllipse(boite(cx - 5, cy - r, cx + 5, cy - r + 10));
        ligne(cx, cy - r + 10, cx, cy + 2);
        ligne(cx - r, cy + 6, cx + r, cy + 6);
    } else if (nom == "dos") {
        ligne(cx, cy - r, cx, cy + r);
        for (double dy : {-6, 0, 6})
            ligne(cx - 5, cy + dy, cx + 5, cy + dy);
    } else if (nom == "poignets") {
        ligne(cx - r, cy + 5, cx + 2, cy + 5);
        // Four strokes rise from the base line, each leaning one pixel to the right.
        for (double dx : {-4, 0, 4, 8})
            ligne(cx + dx, cy + 5, cx + dx + 1, cy - r + 3);
    } else if (nom == "tete") {
        // The head is set left of centre, from -8.25 to 6.05, to leave room for the three strokes
        // beside it. Those start at 7.7 and lengthen by one pixel from top to bottom.
        p.drawEllipse(boite(cx - 0.75 * r, cy - 0.9 * r, cx + 0.55 * r, cy + 0.7 * r));
        const double dys[] = {-6, 0, 6};
        for (int i = 0; i < 3; ++i)
            ligne(cx + 0.7 * r, cy + dys[i], cx + r + 2 + i, cy + dys[i]);
    } else if (nom == "energie") {
        p.drawPolyline(QPolygonF({QPointF(cx + 3, cy - r), QPointF(cx - 5, cy + 1),
                                  QPointF(cx + 1, cy + 1), QPointF(cx - 3, cy + r)}));
    } else if (nom == "moral") {
        p.drawEllipse(QPointF(cx, cy), r, r);
        // Counter-clockwise from 200 to 340 degrees passes through 270, the bottom of the box,
        // which makes the mouth a smile.
        arc(p, boite(cx - 6, cy - 4, cx + 6, cy + 7), 200, 140);
        // Set only after the face and mouth are drawn; earlier, it would fill the whole face.
        p.setBrush(couleur);
        for (double dx : {-4, 4})
            p.drawEllipse(boite(cx + dx - 1, cy - 5, cx + dx + 1, cy - 3));
    } else if (nom == "bien") {
        p.drawEllipse(QPointF(cx, cy), r, r);
        p.drawPolyline(
            QPolygonF({QPointF(cx - 5, cy), QPointF(cx - 1, cy + 4), QPointF(cx + 6, cy - 5)}));
    }
    p.restore();
}

void dessiner_icone_stat(QPainter& p, const std::string& nom, const QColor& couleur) {
    p.save();
    stylo(p, couleur, 1.6);
    if (nom == "sessions") {
        p.drawEllipse(boite(3, 3, 19, 19));
        p.drawLine(QPointF(11, 6), QPointF(11, 11));
        p.drawLine(QPointF(11, 11), QPointF(15, 11));
    } else if (nom == "temps") {
        // From 250 degrees the arc turns 290 and stops at 180, so the opening is at the lower
        // left.
        arc(p, boite(3, 3, 19, 19), 250, 290);
        p.drawLine(QPointF(11, 3), QPointF(11, 8));
    } else if (nom == "pause") {
        stylo(p, couleur, 2.4);
        p.drawLine(QPointF(8, 5), QPointF(8, 17));
        p.drawLine(QPointF(14, 5), QPointF(14, 17));
    } else if (nom == "passee") {
        p.drawLine(QPointF(6, 5), QPointF(6, 17));
        // The brush is still empty here, so the triangle is only outlined.
        p.drawPolygon(QPolygonF({QPointF(9, 5), QPointF(17, 11), QPointF(9, 17)}));
    }
    p.restore();
}

} // namespace veltora
