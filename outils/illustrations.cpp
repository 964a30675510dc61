// Draws the picture of every shipped exercise, 400 × 400, named after its id. Run once after a
// change of design or of the exercises; the results are committed in contenus/illustrations.
//
// One style for all: a flat pictogram figure in slate blue (its far limbs fainter), the movement
// or the zone that works in orange, furniture in a translucent grey, all on a faint tint of the
// figure's blue. Shapes are cut out of what lies behind them instead of being outlined, and the
// background stays transparent, so the same picture reads on the light and on the dark card.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

// Side of the square canvas in pixels. The scenes below use fixed coordinates made for 400, so
// changing this alone crops or pads the pictures instead of scaling them.
constexpr int TAILLE = 400;

// The colour comes in by value, so the constant handed over keeps its own alpha; `a` replaces that
// alpha (0 to 255) and does not multiply it.
QColor voile(QColor c, int a) {
    c.setAlpha(a);
    return c;
}

// Mid-tone colours: about 4:1 against the white card and against the dark one.
const QColor CORPS(0x4a, 0x84, 0xb0);
// Built from CORPS, so it has to stay below it: globals of one file are initialised from top to
// bottom. The same goes for the other colours derived with voile().
const QColor LOIN = voile(CORPS, 125);
const QColor FANTOME = voile(CORPS, 60);
const QColor ACCENT(0xe0, 0x70, 0x2e);
const QColor ACCENT_DOUX = voile(ACCENT, 70);
const QColor DECOR = voile(QColor(0x7d, 0x8a, 0xa3), 150);
const QColor DECOR_DOUX = voile(QColor(0x7d, 0x8a, 0xa3), 60);
const QColor TEINTE = voile(CORPS, 26);

constexpr double ECART = 6;  // the gap cut around every shape
constexpr double BRAS = 22;  // limb widths
// Widths are those of round-capped strokes, so a limb reaches half its width past its end points:
// 13.5 for a leg. The floor offsets in the poses count on that.
constexpr double JAMBE = 27; //
constexpr double PIED = 18;  //

using P = QPointF;

P milieu(P a, P b) {
    return (a + b) / 2;
}

// The first point opens the path and the others are joined to it by straight segments; an empty
// list gives an empty path.
QPainterPath ligne(std::initializer_list<P> pts) {
    QPainterPath c;
    bool premier = true;
    for (const P& q : pts) {
        if (premier)
            c.moveTo(q);
        else
            c.lineTo(q);
        premier = false;
    }
    return c;
}

// A quadratic curve is pulled towards `ctrl` without reaching it: halfway along it stands at (a +
// 2·ctrl + b) / 4. With `ctrl` at the midpoint of a and b it is a straight line.
QPainterPath courbe(P a, P ctrl, P b) {
    QPainterPath c(a);
    c.quadTo(ctrl, b);
    return c;
}

// An arc of the ellipse of centre c and radii (rx, ry), from a0 over `etendue` degrees,
// counter-clockwise on screen for a positive extent.
QPainterPath arc(P c, double rx, double ry, double a0, double etendue) {
    QPainterPath ch;
    QRectF boite(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    // Starts the path on the ellipse itself. Without it arcTo() would first draw a straight line
    // from the origin to the start of the arc. Angle 0 is at three o'clock and 90 at the top, so
    // (140, -100) runs clockwise over the top from upper left to upper right.
    ch.arcMoveTo(boite, a0);
    ch.arcTo(boite, a0, etendue);
    return ch;
}

// A painter on a layer with an alpha channel. Shapes are laid from back to front, and one with a
// gap first erases a margin around itself, so the order of calls decides what is cut by what. Each
// helper that switches to the Clear mode goes back to SourceOver before it returns, as the mode
// stays on the painter and later drawing relies on it.
class Dessin {
  public:
    explicit Dessin(QImage& img) : p_(&img) { p_.setRenderHint(QPainter::Antialiasing); }
    // For transforms, save() and restore(), and for fills that cut nothing. The helpers draw under
    // whatever transform is set here, so their widths and gaps are scaled with it: a gap of 4 at
    // scale 1.9 becomes 7.6 pixels.
    QPainter& p() { return p_; }

    // Erases a wider stroke, then paints the real one in it. A limb of 22 with a gap of 6 clears a
    // band of 34, which also keeps a translucent colour from mixing with what lay behind. A gap of
    // 0 joins the stroke to what is already there.
    void chemin(const QPainterPath& c, double largeur, const QColor& coul, double ecart = ECART) {
        if (ecart > 0) {
            // In Clear mode the pen's colour does not matter, only the area it covers: those
            // pixels become transparent.
            p_.setCompositionMode(QPainter::CompositionMode_Clear);
            p_.strokePath(c, stylo(Qt::black, largeur + 2 * ecart));
            p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
        p_.strokePath(c, stylo(coul, largeur));
    }
    void trait(std::initializer_list<P> pts, double largeur, const QColor& coul,
               double ecart = ECART) {
        chemin(ligne(pts), largeur, coul, ecart);
    }
    void surface(const QPainterPath& c, const QColor& coul, double ecart = ECART) {
        if (ecart > 0) trou(c, ecart);
        p_.fillPath(c, coul);
    }
    void rond(P c, double r, const QColor& coul, double ecart = ECART) {
        QPainterPath ch;
        ch.addEllipse(c, r, r);
        surface(ch, coul, ecart);
    }
    // Erases the shape itself and, with a gap, a margin around it. The pen is centred on the
    // outline, so it takes twice the gap to reach `ecart` outwards; its inner half falls on what
    // the fill has already erased.
    void trou(const QPainterPath& c, double ecart = 0) {
        p_.setCompositionMode(QPainter::CompositionMode_Clear);
        p_.fillPath(c, Qt::black);
        if (ecart > 0) p_.strokePath(c, stylo(Qt::black, 2 * ecart));
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Here `largeur` is the full width of the slit, not a margin added to a stroke. It must come
    // after the shape it marks, or that shape would be painted over it.
    void trou_trait(const QPainterPath& c, double largeur) {
        p_.setCompositionMode(QPainter::CompositionMode_Clear);
        p_.strokePath(c, stylo(Qt::black, largeur));
        p_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    void trou_rond(P c, double r) {
        QPainterPath ch;
        ch.addEllipse(c, r, r);
        trou(ch);
    }

    // A stroke that ends in an open arrowhead (at both ends when `deux`).
    void fleche(const QPainterPath& c, bool deux = false, const QColor& coul = ACCENT,
                double largeur = 10) {
        // Only the shaft cuts a gap, of 5; the heads are painted on top afterwards without erasing
        // anything, or they would cut into the shaft they end.
        chemin(c, largeur, coul, 5);
        pointe(c.pointAtPercent(1), c.angleAtPercent(1), coul, largeur);
        // The tangent at the start points into the path, so half a turn makes the second head
        // point outwards.
        if (deux) pointe(c.pointAtPercent(0), c.angleAtPercent(0) + 180, coul, largeur);
    }
    void pointilles(const QPainterPath& c, const QColor& coul = ACCENT, double largeur = 9,
                    double pas = 2.4) {
        QPen s = stylo(coul, largeur);
        // Dash lengths count in pen widths. A dash of 0.01 is almost nothing, and the round caps
        // turn it into a dot; with a pen of 9 and a step of 2.4 the dots are about 21.7 apart. The
        // row cuts no gap in what it crosses.
        s.setDashPattern({0.01, pas});
        p_.strokePath(c, s);
    }

  private:
    static QPen stylo(const QColor& c, double largeur) {
        return QPen(c, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    }
    void pointe(P bout, double angle, const QColor& coul, double largeur) {
        double a = qDegreesToRadians(angle);
        // Path angles grow counter-clockwise while y grows downwards on the image, hence the minus
        // sign.
        P dir(std::cos(a), -std::sin(a));
        // The barbs are 2.3 pen widths long, so 23 for a stroke of 10. For an arrow pointing
        // right, the two turns of 38 degrees put their ends about 18 behind the tip and 14 above
        // and below it.
        double l = largeur * 2.3;
        auto tourne = [&](double deg) {
            double r = qDegreesToRadians(deg);
            return P(dir.x() * std::cos(r) - dir.y() * std::sin(r),
                     dir.x() * std::sin(r) + dir.y() * std::cos(r));
        };
        p_.strokePath(ligne({bout - tourne(38) * l, bout, bout - tourne(-38) * l}),
                      stylo(coul, largeur));
    }

    QPainter p_;
};

// ----- the figure -----

struct Bras {
    P epaule, coude, main;
};
struct Jambe {
    P hanche, genou, cheville, orteil;
};

// A pose, in absolute picture coordinates. The functions below fill in a standard one, an exercise
// moves the joints it needs, and personne() draws the result. Joints do not follow each other:
// moving the hips leaves the legs where they were.
struct Corps {
    P tete;
    double r_tete = 27;
    P cou, bassin, dos; // dos bends the spine; at the midpoint it is straight
    // Width of the stroke drawn along the spine, from the neck to the hips.
    double torse = 50;
    Bras bras_loin, bras_pres;
    Jambe jambe_loin, jambe_pres;
    // Takes -1, 0 or 1: tete() multiplies the offsets of the nose and the eye by it.
    int regard = 0; // the side the face looks to, 0 facing us
    // Lets an exercise draw the far arm itself, before the body, when the usual one does not fit.
    bool sans_bras_loin = false, sans_jambes = false;
    QColor couleur = CORPS, loin = LOIN;
};

void bras(Dessin& d, const Bras& b, const QColor& c) {
    d.trait({b.epaule, b.coude, b.main}, BRAS, c);
}
void jambe(Dessin& d, const Jambe& j, const QColor& c) {
    d.trait({j.hanche, j.genou, j.cheville}, JAMBE, c);
    // The foot has no gap, so it merges with the shin; a gap would cut it off at the ankle.
    d.trait({j.cheville, j.orteil}, PIED, c, 0);
}

void tete(Dessin& d, P c, double r, int regard, const QColor& coul) {
    d.rond(c, r, coul);
    if (regard != 0) {
        // The nose is a small disc centred just inside the edge of the head, so that only a bump
        // sticks out. For a radius of 27 it stands 26 to the side with a radius of about 7.6, and
        // the eye is a hole 12 to the side.
        d.rond(c + P(regard * (r - 1), 5), r * 0.28, coul, 0); // the nose gives the direction
        d.trou_rond(c + P(regard * r * 0.45, -4), r * 0.13);
    }
}

// Draws from back to front: far arm, legs, trunk, head, near arm. Each part cuts its gap into the
// ones before it, so the trunk covers the tops of the legs and the near arm passes in front of the
// body.
void personne(Dessin& d, const Corps& c) {
    if (!c.sans_bras_loin) bras(d, c.bras_loin, c.loin);
    if (!c.sans_jambes) {
        jambe(d, c.jambe_loin, c.loin);
        jambe(d, c.jambe_pres, c.couleur);
    }
    d.chemin(courbe(c.cou, c.dos, c.bassin), c.torse, c.couleur);
    tete(d, c.tete, c.r_tete, c.regard, c.couleur);
    bras(d, c.bras_pres, c.couleur);
}

// Seated, facing right, the hip at (x, y); forearms on the thighs.
Corps assis_profil(double x, double y) {
    // The near foot's centre line is 86 below the hip; with half of its width of 18 the sole lies
    // 95 below. With the hip at 254 that gives 349, for a floor drawn at 350.
    Corps c;
    c.regard = 1;
    c.bassin = {x, y};
    c.cou = {x + 6, y - 92};
    // The straight spine is computed once, from the neck and hips as they are now. An exercise
    // that later moves either of them sideways has to set `dos` again, or the back bends.
    c.dos = milieu(c.cou, c.bassin);
    c.tete = {x + 14, y - 136};
    c.bras_loin = {{x + 10, y - 80}, {x + 22, y - 30}, {x + 70, y - 18}};
    c.bras_pres = {{x + 4, y - 78}, {x + 14, y - 26}, {x + 64, y - 14}};
    c.jambe_loin = {{x + 4, y}, {x + 84, y - 2}, {x + 88, y + 80}, {x + 112, y + 84}};
    c.jambe_pres = {{x, y + 2}, {x + 78, y + 2}, {x + 80, y + 82}, {x + 104, y + 86}};
    return c;
}

// Standing, facing right, the feet at x on the floor `sol`.
Corps debout_profil(double x, double sol) {
    Corps c;
    c.regard = 1;
    c.bassin = {x, sol - 150};
    c.cou = {x + 4, sol - 240};
    c.dos = milieu(c.cou, c.bassin);
    c.tete = {x + 10, sol - 284};
    c.bras_loin = {{x + 8, sol - 226}, {x + 14, sol - 168}, {x + 22, sol - 112}};
    c.bras_pres = {{x + 2, sol - 226}, {x + 4, sol - 166}, {x + 12, sol - 110}};
    // The ankle is 13 above the floor because the round end of the leg, 27 wide, reaches 13.5
    // below it.
    c.jambe_loin = {{x + 4, sol - 150}, {x + 8, sol - 80}, {x + 4, sol - 13}, {x + 30, sol - 12}};
    c.jambe_pres = {{x, sol - 150}, {x + 2, sol - 80}, {x - 2, sol - 13}, {x + 24, sol - 12}};
    return c;
}

// Standing, facing us, centred on cx.
Corps debout_face(double cx, double sol) {
    Corps c;
    c.torse = 74;
    // Seen from the front, both sides are at the same distance, so the far limbs take the full
    // colour. Here "loin" is simply the left of the picture and "pres" the right.
    c.loin = CORPS;
    c.bassin = {cx, sol - 148};
    c.cou = {cx, sol - 232};
    c.dos = milieu(c.cou, c.bassin);
    c.tete = {cx, sol - 282};
    c.bras_loin = {{cx - 52, sol - 224}, {cx - 58, sol - 168}, {cx - 60, sol - 114}};
    c.bras_pres = {{cx + 52, sol - 224}, {cx + 58, sol - 168}, {cx + 60, sol - 114}};
    c.jambe_loin = {
        {cx - 20, sol - 140}, {cx - 22, sol - 78}, {cx - 23, sol - 14}, {cx - 34, sol - 12}};
    c.jambe_pres = {
        {cx + 20, sol - 140}, {cx + 22, sol - 78}, {cx + 23, sol - 14}, {cx + 34, sol - 12}};
    return c;
}

// Seated, facing us: the thighs come towards us, so only the shins show under the seat.
Corps assis_face(double cx, double y) {
    // A floor 150 below the seat puts the hips of the standing pose at y + 2, so the trunk, head
    // and arms can be reused as they are and only the legs are replaced.
    Corps c = debout_face(cx, y + 150);
    c.jambe_loin = {{cx - 24, y - 4}, {cx - 30, y + 18}, {cx - 30, y + 100}, {cx - 42, y + 104}};
    c.jambe_pres = {{cx + 24, y - 4}, {cx + 30, y + 18}, {cx + 30, y + 100}, {cx + 42, y + 104}};
    return c;
}

// Head and shoulders facing us, large: the shoulders' top at y, the head above.
void buste_face(Dessin& d, double cx, double y, double largeur, double r_tete,
                const QColor& coul = CORPS) {
    QPainterPath epaules;
    // The rectangle ends at 460 whatever y is, 60 below the picture, so the bust runs off the
    // lower edge and the bottom of its rounded shape is out of sight.
    epaules.addRoundedRect(QRectF(cx - largeur / 2, y, largeur, TAILLE - y + 60), largeur * 0.3,
                           largeur * 0.3);
    d.surface(epaules, coul);
    d.trait({P(cx, y + 10), P(cx, y - r_tete * 0.6)}, r_tete * 0.75, coul);
    // The centre is 0.95 radius above the shoulders, so the chin dips slightly below their top:
    // with y at 300 and a radius of 92, the centre is at 212.6 and the chin at 304.6. Scenes that
    // draw on the face place their marks from this position.
    d.rond(P(cx, y - r_tete * 0.95), r_tete, coul);
}

// Head and shoulders in profile, facing right.
void buste_profil(Dessin& d, double cx, double y, double largeur, double r_tete,
                  const QColor& coul = CORPS) {
    QPainterPath epaules;
    epaules.addRoundedRect(QRectF(cx - largeur / 2, y, largeur, TAILLE - y + 60), largeur * 0.4,
                           largeur * 0.4);
    d.surface(epaules, coul);
    d.trait({P(cx + 4, y + 10), P(cx + 8, y - r_tete * 0.6)}, r_tete * 0.7, coul);
    // The scenes in profile work out the nose and the eye again from these offsets (cx + 14, y -
    // 0.95 radius), so a change here has to be carried over to them.
    tete(d, P(cx + 14, y - r_tete * 0.95), r_tete, 1, coul);
}

// ----- furniture and scenery -----

// A chair seen from the side, its back on the left when `sens` is 1.
void chaise(Dessin& d, double x_dos, double assise, double sol, int sens = 1) {
    // With `sens` at -1 the seat and the front leg go to the left of the back. The parts cut no
    // gaps, so they join up; the chair goes in before the figure, whose own gaps then separate the
    // two.
    d.trait({P(x_dos, assise - 105), P(x_dos, sol)}, 11, DECOR, 0);
    d.trait({P(x_dos, assise), P(x_dos + sens * 92, assise)}, 13, DECOR, 0);
    d.trait({P(x_dos + sens * 86, assise), P(x_dos + sens * 86, sol)}, 11, DECOR, 0);
}

// A chair seen from the front: a seat and two legs.
void chaise_face(Dessin& d, double cx, double assise, double sol) {
    d.trait({P(cx - 66, assise), P(cx + 66, assise)}, 13, DECOR, 0);
    d.trait({P(cx - 58, assise), P(cx - 58, sol)}, 11, DECOR, 0);
    d.trait({P(cx + 58, assise), P(cx + 58, sol)}, 11, DECOR, 0);
    // The backrest is one fainter open stroke, up one side, along the seat and up the other, laid
    // over the seat already drawn.
    d.trait({P(cx - 58, assise - 120), P(cx - 58, assise), P(cx + 58, assise),
             P(cx + 58, assise - 120)},
            9, DECOR_DOUX, 0);
}

void bureau(Dessin& d, double x1, double x2, double y, double sol) {
    d.trait({P(x1, y), P(x2, y)}, 13, DECOR, 0);
    // Only the right end has a leg; the left end stays free, where a seated figure's knees can go
    // under it.
    d.trait({P(x2 - 12, y), P(x2 - 12, sol)}, 11, DECOR, 0);
}

// A screen seen from the side, on the desk at x.
void ecran_profil(Dessin& d, double x, double bureau_y) {
    d.trait({P(x, bureau_y), P(x, bureau_y - 30)}, 9, DECOR, 0);
    d.trait({P(x - 4, bureau_y - 30), P(x + 4, bureau_y - 100)}, 13, DECOR, 0);
    d.trait({P(x - 22, bureau_y - 2), P(x + 22, bureau_y - 2)}, 9, DECOR, 0);
}

void fenetre(Dessin& d, const QRectF& r, bool soleil = true) {
    QPainterPath cadre;
    cadre.addRoundedRect(r, 10, 10);
    d.p().fillPath(cadre, DECOR_DOUX);
    QPainterPath colline(P(r.left(), r.bottom() - r.height() * 0.22));
    colline.quadTo(P(r.center().x(), r.bottom() - r.height() * 0.55),
                   P(r.right(), r.bottom() - r.height() * 0.25));
    colline.lineTo(r.bottomRight());
    colline.lineTo(r.bottomLeft());
    colline.closeSubpath();
    // Clipping the hill to the frame keeps its square lower corners from showing outside the
    // rounded ones.
    d.p().fillPath(colline.intersected(cadre), DECOR);
    if (soleil)
        d.rond(P(r.right() - r.width() * 0.28, r.top() + r.height() * 0.3), r.width() * 0.11,
               ACCENT, 0);
    // The frame comes after the hill and the sun so that it covers their edges. Its stroke of 10
    // is centred on the rectangle, so the window is 5 larger on every side than `r`.
    d.p().strokePath(cadre, QPen(DECOR, 10));
    d.trait({P(r.center().x(), r.top()), P(r.center().x(), r.bottom())}, 7, DECOR, 0);
}

// An eye seen from the front: open (with its iris looking towards `vise`) or closed.
void oeil(Dessin& d, P c, double l, bool ouvert, P vise = P(0, 0), const QColor& coul = CORPS) {
    // A quarter of the lid curve's height is lost to its control points: they are at 1.5 h, so the
    // lid peaks at 0.75 h. For a length of 140, h is 58.8, the lid peaks 44 from the centre and
    // the iris has a radius of about 36.
    double h = l * 0.42;
    if (ouvert) {
        QPainterPath amande(P(c.x() - l / 2, c.y()));
        amande.quadTo(P(c.x(), c.y() - h * 1.5), P(c.x() + l / 2, c.y()));
        amande.quadTo(P(c.x(), c.y() + h * 1.5), P(c.x() - l / 2, c.y()));
        d.chemin(amande, l * 0.09, coul, 0);
        // `vise` is meant as a direction of length 1 at most: at 1, the iris of an eye 140 long
        // moves by 19.6. The default (0, 0) leaves it in the centre.
        d.rond(c + vise * (l * 0.14), h * 0.62, coul, 0);
        d.trou_rond(c + vise * (l * 0.14) + P(h * 0.2, -h * 0.2), h * 0.17);
    } else {
        d.chemin(
            courbe(P(c.x() - l / 2, c.y()), P(c.x(), c.y() + h * 1.2), P(c.x() + l / 2, c.y())),
            l * 0.09, coul, 0);
        for (double t : {-0.32, 0.0, 0.32}) {
            // The outer lashes start higher, to follow the lid as it rises: for a length of 140,
            // about 28.7 below the centre against 35.3 for the middle one. They lean outwards, as
            // the offset on the next line grows with t.
            P pied(c.x() + t * l, c.y() + h * 0.6 - std::abs(t) * h * 0.35);
            d.trait({pied, pied + P(t * l * 0.35, h * 0.55)}, l * 0.07, coul, 0);
        }
    }
}

// A closed eye drawn into a head: a cut arc.
void paupiere(Dessin& d, P c, double l) {
    // Has to be drawn after the head, as the arc is erased from it and shows what lies under the
    // layer.
    d.trou_trait(
        courbe(P(c.x() - l / 2, c.y()), P(c.x(), c.y() + l * 0.45), P(c.x() + l / 2, c.y())),
        l * 0.16);
}

// A hand seen from the palm or the back, fingers up, the wrist at `poignet`, turned by `angle`
// degrees. `ecart_doigts` opens the fingers as a fan; `pouce` is the thumb's side (-1 left, 1
// right).
void main_ouverte(Dessin& d, P poignet, double angle, double echelle, double ecart_doigts,
                  int pouce, const QColor& coul = CORPS) {
    QPainter& p = d.p();
    // From here to restore(), the wrist is the origin and the fingers point to negative y. Saving
    // matters because callers go on drawing in picture coordinates afterwards.
    p.save();
    p.translate(poignet);
    p.rotate(angle);
    p.scale(echelle, echelle);
    QPainterPath paume;
    paume.addRoundedRect(QRectF(-34, -78, 68, 82), 24, 24);
    d.surface(paume, coul, 5);
    // Finger lengths from the thumb's side outwards, index first.
    const double longueurs[] = {60, 70, 66, 52};
    for (int i = 0; i < 4; ++i) {
        // Puts the index on the thumb's side whichever side that is: with the thumb on the left
        // (-1), x runs -24, -8, 8, 24, and with it on the right, the reverse.
        double x = -pouce * (-24 + i * 16);
        // The fan is centred between the second and third fingers. With a spread of 15 and the
        // thumb on the left, the fingers lean by -22.5, -7.5, 7.5 and 22.5 degrees.
        double a = qDegreesToRadians(-pouce * (-1.5 + i) * ecart_doigts);
        P base(x, -70);
        P bout = base + P(std::sin(a), -std::cos(a)) * longueurs[i];
        d.trait({base, bout}, 15, coul, 4);
    }
    // The thumb opens along with the fingers, a little faster: 58 degrees from upright for a
    // spread of 15.
    double a = qDegreesToRadians(pouce * (40 + ecart_doigts * 1.2));
    P base(pouce * 26, -30);
    d.trait({base, base + P(std::sin(a), -std::cos(a)) * 40}, 17, coul, 4);
    p.restore();
}

// A loose fist, the fingers folded towards us and the thumb across them.
void poing(Dessin& d, P c, double r, const QColor& coul = CORPS) {
    QPainterPath ch;
    ch.addRoundedRect(QRectF(c.x() - r, c.y() - r * 0.8, 2 * r, 1.6 * r), r * 0.45, r * 0.45);
    d.surface(ch, coul, 5);
    for (double t : {-0.5, 0.0, 0.5})
        d.trou_trait(ligne({P(c.x() + t * r, c.y() - r * 0.8), P(c.x() + t * r, c.y() + r * 0.1)}),
                     r * 0.09);
    // Drawn last, so that its gap closes off the slits between the fingers from the lower half of
    // the fist.
    d.trait({P(c.x() - r * 0.75, c.y() + r * 0.42), P(c.x() + r * 0.45, c.y() + r * 0.3)}, r * 0.34,
            coul, r * 0.09);
}

// ----- the exercises -----

void regle_20_20_20(Dessin& d) {
    // The scenery goes in first, so that the figure cuts its gaps into the chair and the desk.
    fenetre(d, QRectF(272, 42, 104, 132));
    bureau(d, 168, 256, 262, 350);
    ecran_profil(d, 232, 262);
    chaise(d, 52, 268, 350);
    Corps c = assis_profil(96, 254);
    c.tete += P(2, -4);
    personne(d, c);
    d.pointilles(courbe(c.tete + P(20, -10), P(200, 110), P(262, 96)));
    // twenty seconds on the stopwatch
    P montre(326, 226);
    d.chemin(arc(montre, 30, 30, 0, 360), 8, ACCENT, 0);
    d.trait({montre + P(0, -42), montre + P(0, -36)}, 10, ACCENT, 0);
    QPainterPath secteur(montre);
    // Starting from the centre, arcTo() first adds the radius up to the top of the dial, and
    // closing the path adds the other one. Twenty of sixty seconds are 120 of 360 degrees,
    // negative to go clockwise.
    secteur.arcTo(QRectF(montre.x() - 20, montre.y() - 20, 40, 40), 90, -120);
    secteur.closeSubpath();
    d.surface(secteur, ACCENT, 0);
}

void paumes_sur_les_yeux(Dessin& d) {
    buste_face(d, 200, 300, 250, 92);
    P g(160, 172), r(240, 172);
    for (P oeil_ : {g, r}) {
        // The side of the face, -1 or 1. It mirrors the offsets that follow, so both arms and
        // hands come from the same numbers.
        int cote = oeil_.x() < 200 ? -1 : 1;
        d.trait({P(200 + cote * 140, 420), P(200 + cote * 120, 300), oeil_ + P(cote * 26, 40)}, 34,
                CORPS);
        QPainterPath creux;
        creux.addEllipse(oeil_ + P(cote * 6, 4), 40, 46);
        d.surface(creux, LOIN, 6);
        for (int i = 0; i < 4; ++i) {
            P base = oeil_ + P(cote * (18 - i * 14), -30);
            d.trait({base, base + P(cote * (-4 + i * 4), -42)}, 13, LOIN, 3);
        }
    }
    // the dark it brings: a crescent moon
    d.rond(P(330, 68), 26, ACCENT, 0);
    QPainterPath lune;
    lune.addEllipse(P(344, 58), 24, 24);
    // The second disc, off-centre, is erased from the first and leaves a crescent about 19 thick
    // at its widest. It would erase anything else under it too, so that corner has to stay empty.
    d.trou(lune);
}

void clignements(Dessin& d) {
    oeil(d, P(112, 200), 140, true, P(0, 0));
    oeil(d, P(288, 196), 140, false);
    // The two arcs lie on one ellipse and both run clockwise, one over the eyes and one under
    // them, so together they read as a loop.
    d.fleche(arc(P(200, 200), 130, 96, 140, -100));
    d.fleche(arc(P(200, 200), 130, 96, 320, -100));
}

void de_pres_de_loin(Dessin& d) {
    // far away: a tree on the horizon
    d.trait({P(270, 260), P(384, 260)}, 8, DECOR_DOUX, 0);
    d.trait({P(352, 258), P(352, 220)}, 8, DECOR, 0);
    d.rond(P(352, 206), 22, DECOR, 0);
    buste_profil(d, 92, 250, 120, 46);
    // The eye's position as buste_profil() and tete() compute it for these same arguments: 92 + 14
    // + 0.45 × 46 across, and 250 - 0.95 × 46 - 4 down. Change the bust and this has to follow.
    P oeil_(92 + 14 + 46 * 0.45, 250 - 46 * 0.95 - 4);
    d.trait({P(120, 290), P(180, 250), P(222, 214)}, BRAS, CORPS);
    QPainterPath main_;
    main_.addRoundedRect(QRectF(214, 188, 32, 34), 12, 12);
    d.surface(main_, CORPS, 4);
    d.trait({P(236, 186), P(238, 156)}, 13, CORPS, 4);
    d.fleche(ligne({oeil_ + P(18, -8), P(222, 164)}), false, ACCENT, 7);
    d.pointilles(ligne({oeil_ + P(18, -14), P(326, 196)}), ACCENT, 7, 2.6);
}

void huit_des_yeux(Dessin& d) {
    buste_face(d, 200, 360, 240, 100);
    P c(200, 265);
    for (int s : {-1, 1}) {
        QPainterPath ch;
        P o = c + P(s * 38, -10);
        ch.moveTo(o + P(-26, 0));
        ch.quadTo(o + P(0, -30), o + P(26, 0));
        ch.quadTo(o + P(0, 30), o + P(-26, 0));
        // The eyes are cut out of the face first, then the irises are painted in the holes without
        // a gap of their own.
        d.trou(ch);
        QPainterPath iris;
        iris.addEllipse(o + P(-8, -6), 9, 9);
        d.surface(iris, CORPS, 0);
    }
    QPainterPath huit;
    const int n = 120;
    // Stops at 112 of 120 steps, so the curve does not close and the arrowhead stands apart from
    // the start.
    for (int i = 0; i <= n * 0.94; ++i) {
        double t = 2 * M_PI * i / n + M_PI / 4;
        double s = std::sin(t), k = 1 + s * s;
        // A lemniscate, centred on (200, 90). At the first point, t is 45 degrees, s² is 0.5 and k
        // is 1.5, which gives about (270.7, 130).
        P q(200 + 150 * std::cos(t) / k, 90 + 120 * s * std::cos(t) / k);
        if (i == 0)
            huit.moveTo(q);
        else
            huit.lineTo(q);
    }
    d.fleche(huit);
}

void menton_rentre(Dessin& d) {
    // the head as it was, then drawn back
    QPainterPath epaules;
    epaules.addRoundedRect(QRectF(110, 290, 150, 200), 56, 56);
    d.surface(epaules, CORPS);
    // The earlier position goes in before the neck and the real head. These cut into it and leave
    // only a faint edge in front of the face.
    tete(d, P(218, 176), 62, 1, FANTOME);
    d.trait({P(172, 300), P(176, 220)}, 50, ACCENT);
    tete(d, P(186, 170), 62, 1, CORPS);
    d.fleche(ligne({P(334, 210), P(282, 210)}));
}

void epaules_en_cercles(Dessin& d) {
    buste_face(d, 200, 252, 210, 58);
    d.trait({P(98, 270), P(92, 400)}, 30, CORPS);
    d.trait({P(302, 270), P(308, 400)}, 30, CORPS);
    for (int s : {-1, 1}) {
        P c(200 + s * 92, 242);
        // The right arc mirrors the left one: its start is 180 minus the other (250 gives -70) and
        // its extent changes sign. At 300 degrees, each leaves room for its arrowhead.
        d.fleche(arc(c, 48, 48, s < 0 ? 250 : -70, s < 0 ? -300 : 300));
    }
}

void nuque_sur_le_cote(Dessin& d) {
    QPainterPath epaules;
    epaules.addRoundedRect(QRectF(95, 262, 210, 200), 63, 63);
    d.surface(epaules, CORPS);
    d.rond(P(200, 168), 62, FANTOME, 0);
    P pivot(200, 262);
    // The head swings on a radius of 96 around the base of the neck, 26 degrees to the left: from
    // (200, 262) that puts its centre near (158, 176).
    P centre =
        pivot + P(std::sin(qDegreesToRadians(-26.0)), -std::cos(qDegreesToRadians(26.0))) * 96;
    d.trait({pivot, pivot + (centre - pivot) * 0.4}, 44, CORPS);
    d.trait({P(218, 250), P(246, 208)}, 12, ACCENT, 4);
    d.rond(centre, 62, CORPS);
    // `u` is the unit vector up the tilted neck and `n` the one across it. Placing the eyes and
    // the mouth along them makes the face lean with the head.
    P u = (centre - pivot) / 96.0, n(-u.y(), u.x());
    d.trou_rond(centre + n * 22 + u * 6, 7);
    d.trou_rond(centre - n * 22 + u * 6, 7);
    d.trou_trait(courbe(centre + n * 16 - u * 24, centre - u * 32, centre - n * 16 - u * 24), 6);
    d.fleche(arc(pivot, 146, 146, 96, 26));
}

void par_dessus_l_epaule(Dessin& d) {
    // A head radius of 0.1 asks for the shoulders alone. The tiny neck still cuts a small hole at
    // their top, which the thick neck on the next line covers.
    buste_face(d, 200, 260, 220, 0.1);
    d.trait({P(200, 270), P(200, 200)}, 44, CORPS);
    tete(d, P(206, 162), 62, 1, CORPS);
    d.fleche(arc(P(200, 232), 120, 30, 200, 140), true);
}

void omoplates_serrees(Dessin& d) {
    // seen from behind: the spine, the two blades drawn towards it
    buste_face(d, 200, 200, 214, 60);
    for (int s : {-1, 1})
        d.trait({P(200 + s * 128, 222), P(200 + s * 136, 300), P(200 + s * 134, 400)}, BRAS + 6,
                CORPS);
    // The slit for the spine is cut after the back and before the blades, which are then painted
    // on the back without a gap.
    d.trou_trait(ligne({P(200, 226), P(200, 420)}), 7);
    for (int s : {-1, 1}) {
        QPainterPath omoplate;
        omoplate.moveTo(200 + s * 22, 236);
        omoplate.lineTo(200 + s * 78, 232);
        omoplate.quadTo(200 + s * 66, 280, 200 + s * 28, 304);
        omoplate.closeSubpath();
        d.surface(omoplate, ACCENT, 0);
        d.fleche(ligne({P(200 + s * 96, 346), P(200 + s * 34, 346)}), false, ACCENT, 10);
    }
}

void dos_rond_dos_creux(Dessin& d) {
    for (int i = 0; i < 2; ++i) {
        QPainter& p = d.p();
        p.save();
        // Two figures side by side at 0.82 of their size, the second one 190 further right. The
        // drawing below then uses the same coordinates for both.
        p.translate(i * 190 - 10, 40);
        p.scale(0.82, 0.82);
        chaise(d, 54, 280, 400);
        Corps c = assis_profil(90, 268);
        // Both hands rest on the near knee. The far arm gets the same joints further down, so the
        // near one hides it.
        c.bras_loin.main = c.bras_pres.main = c.jambe_pres.genou + P(-6, -20);
        if (i == 0) {
            // From the hips, the neck is at (28, -84) and this control point at (-34, -64), so the
            // middle of the spine is at (-10, -53): 24 behind the straight line, which makes the
            // back round. In the other pose it comes out about 15 in front.
            c.dos = c.bassin + P(-34, -64);
            c.cou = c.bassin + P(28, -84);
            c.tete = c.bassin + P(64, -108);
            c.bras_loin.epaule = c.bras_pres.epaule = c.cou + P(-4, 10);
            c.bras_pres.coude = c.bras_loin.coude = c.cou + P(10, 50);
        } else {
            c.dos = c.bassin + P(30, -50);
            c.cou = c.bassin + P(-2, -96);
            c.tete = c.bassin + P(6, -142);
            c.bras_loin.epaule = c.bras_pres.epaule = c.cou + P(0, 10);
            c.bras_pres.coude = c.bras_loin.coude = c.cou + P(-4, 56);
        }
        personne(d, c);
        if (i == 0)
            d.fleche(courbe(c.bassin + P(-40, -6), c.dos + P(-40, -10), c.cou + P(-30, -40)));
        else
            d.fleche(courbe(c.cou + P(60, 60), c.dos + P(78, -30), c.cou + P(58, -40)));
        // Undoes the shift and the scale; otherwise the second figure's would be added to the
        // first's.
        p.restore();
    }
}

void torsion_assise(Dessin& d) {
    chaise_face(d, 200, 270, 380);
    Corps c = assis_face(200, 262);
    c.tete += P(22, 0);
    c.regard = 1;
    c.torse = 66;
    // one hand behind on the seat, the other on the opposite knee
    // the turn goes round behind the body, whose cut-outs break it
    d.fleche(arc(P(200, 196), 158, 40, 168, -160));
    // The arm on the right goes behind the body, so it is drawn by hand before personne() and in
    // the faint colour, which this front view does not use for its far limbs.
    c.sans_bras_loin = true;
    d.trait({P(252, 152), P(296, 200), P(304, 258)}, BRAS, LOIN);
    // The near arm starts from the left shoulder here (200 - 52) and crosses to the right knee. As
    // personne() draws it last, it passes in front of the trunk.
    c.bras_pres = {{148, 152}, {128, 222}, {222, 262}};
    personne(d, c);
}

void ouvrir_la_poitrine(Dessin& d) {
    Corps c = debout_profil(196, 372);
    // Set forward of the line from hips to neck, so that the chest pushes out. The arms below are
    // placed from the neck after its shift, hence the order of these lines.
    c.dos = c.bassin + P(14, -40);
    c.cou += P(-6, 0);
    c.tete += P(-4, -2);
    c.bras_loin = {c.cou + P(-4, 12), c.cou + P(-34, 62), c.bassin + P(-62, 24)};
    c.bras_pres = {c.cou + P(-8, 14), c.cou + P(-38, 66), c.bassin + P(-64, 26)};
    personne(d, c);
    d.rond(c.bassin + P(-64, 26), 16, CORPS, 4);
    d.fleche(courbe(c.cou + P(-20, -34), c.cou + P(-64, -30), c.cou + P(-76, 14)));
    // Three rays leaving the chest, spread like a fan: the upper one rises by 12, the middle one
    // is level and the lower one falls by 12.
    for (int i = -1; i <= 1; ++i) {
        P o = c.cou + P(44, 34 + i * 24);
        d.trait({o, o + P(36, i * 12)}, 9, ACCENT, 0);
    }
}

void grandir_debout(Dessin& d) {
    Corps c = debout_face(200, 384);
    // `dos` can stay as it was: neck, back and hips share the same x, so the spine remains
    // straight. The arms use the raised neck, so they come after.
    c.cou += P(0, -6);
    c.bras_loin = {c.cou + P(-46, 8), c.cou + P(-52, -56), P(194, 54)};
    c.bras_pres = {c.cou + P(46, 8), c.cou + P(52, -56), P(206, 54)};
    personne(d, c);
    d.fleche(ligne({P(200, 32), P(200, 8)}));
    d.fleche(arc(P(200, 176), 150, 150, 120, 28));
    d.fleche(arc(P(200, 176), 150, 150, 60, -28));
}

void tour_du_bureau(Dessin& d) {
    bureau(d, 24, 130, 250, 350);
    ecran_profil(d, 70, 250);
    QPainterPath chemin(P(140, 380));
    chemin.cubicTo(P(260, 392), P(390, 370), P(374, 300));
    d.pointilles(chemin, ACCENT_DOUX, 9, 2.6);
    Corps c = debout_profil(250, 358);
    // A stride: the far leg trails and the near one leads, while the arms swing the other way, the
    // far one forward and the near one back.
    c.jambe_loin = {c.bassin, c.bassin + P(-30, 70), c.bassin + P(-54, 134),
                    c.bassin + P(-34, 144)};
    c.jambe_pres = {c.bassin, c.bassin + P(34, 64), c.bassin + P(46, 136), c.bassin + P(72, 138)};
    c.bras_loin = {c.cou + P(6, 12), c.cou + P(38, 58), c.cou + P(68, 100)};
    c.bras_pres = {c.cou + P(0, 12), c.cou + P(-26, 62), c.cou + P(-38, 120)};
    personne(d, c);
    d.fleche(courbe(P(372, 320), P(376, 300), P(366, 282)), false, ACCENT, 8);
}

void pointe_des_pieds(Dessin& d) {
    d.trait({P(20, 376), P(380, 376)}, 6, DECOR_DOUX, 0);
    bureau(d, 254, 390, 212, 376);
    Corps c = debout_profil(170, 356);
    // The ankles move first, as the toes are then placed from them. Toes 22 below the ankle,
    // against 1 when standing flat, are what lifts the heels.
    c.jambe_loin.cheville += P(-6, -6);
    c.jambe_pres.cheville += P(-6, -6);
    c.jambe_loin.orteil = c.jambe_loin.cheville + P(30, 22);
    c.jambe_pres.orteil = c.jambe_pres.cheville + P(30, 22);
    c.bras_pres = {c.bras_pres.epaule, c.bras_pres.epaule + P(36, 44), P(262, 200)};
    personne(d, c);
    d.fleche(ligne({P(124, 370), P(124, 320)}));
}

void tout_secouer(Dessin& d) {
    Corps c = debout_face(200, 384);
    // The new arm is complete before it replaces the old one, so its points can be worked out from
    // the old shoulder.
    c.bras_loin = {c.bras_loin.epaule, c.bras_loin.epaule + P(-46, 30),
                   c.bras_loin.epaule + P(-96, 56)};
    c.bras_pres = {c.bras_pres.epaule, c.bras_pres.epaule + P(46, 30),
                   c.bras_pres.epaule + P(96, 56)};
    c.jambe_pres = {c.jambe_pres.hanche, c.jambe_pres.hanche + P(26, 56),
                    c.jambe_pres.hanche + P(34, 114), c.jambe_pres.hanche + P(56, 112)};
    personne(d, c);
    for (int s : {-1, 1}) {
        P m = s < 0 ? c.bras_loin.main : c.bras_pres.main;
        for (int k = 0; k < 3; ++k) {
            // Three short marks beside each hand, starting 26 outwards and 30 above it; each next
            // one is 16 further out and 30 lower.
            P o = m + P(s * (26 + k * 16), -30 + k * 30);
            d.trait({o + P(0, -10), o + P(0, 10)}, 8, ACCENT, 0);
        }
    }
    P pied = c.jambe_pres.orteil;
    d.chemin(arc(pied, 30, 30, -20, 70), 8, ACCENT, 0);
    d.chemin(arc(pied, 46, 46, -20, 70), 8, ACCENT, 0);
}

void assis_debout(Dessin& d) {
    chaise(d, 64, 268, 370);
    // Every joint is replaced below, so the two arguments do not show in the picture; what is kept
    // from the standing pose is the head size, the widths, the colours and the side it looks to.
    Corps c = debout_profil(210, 370);
    c.bassin = P(158, 250);
    c.dos = c.bassin + P(24, -40);
    c.cou = c.bassin + P(52, -80);
    c.tete = c.cou + P(24, -38);
    c.jambe_loin = {c.bassin, P(236, 276), P(214, 356), P(240, 358)};
    c.jambe_pres = {c.bassin, P(230, 280), P(206, 357), P(232, 358)};
    c.bras_loin = {c.cou + P(0, 12), c.cou + P(54, 16), c.cou + P(110, 14)};
    c.bras_pres = {c.cou + P(-4, 14), c.cou + P(50, 20), c.cou + P(106, 20)};
    personne(d, c);
    d.fleche(ligne({P(346, 150), P(346, 290)}), true);
}

void aller_chercher_de_l_eau(Dessin& d) {
    Corps c = debout_profil(130, 366);
    c.jambe_loin = {c.bassin, c.bassin + P(-30, 70), c.bassin + P(-54, 134),
                    c.bassin + P(-34, 144)};
    c.jambe_pres = {c.bassin, c.bassin + P(34, 64), c.bassin + P(46, 136), c.bassin + P(72, 138)};
    c.bras_loin = {c.cou + P(6, 12), c.cou + P(-22, 60), c.cou + P(-30, 116)};
    c.bras_pres = {c.cou + P(0, 12), c.cou + P(20, 62), c.cou + P(66, 74)};
    personne(d, c);
    // the glass in the hand, the tap it goes to
    QPainterPath verre;
    // The glass is placed from the neck like the arm that holds it, so the two move together.
    P v = c.cou + P(84, 40);
    verre.moveTo(v + P(-16, -26));
    verre.lineTo(v + P(16, -26));
    verre.lineTo(v + P(12, 24));
    verre.lineTo(v + P(-12, 24));
    verre.closeSubpath();
    d.surface(verre, DECOR_DOUX, 4);
    // The outline is painted straight on the painter: through chemin() with its usual gap, it
    // would erase part of the glass it surrounds.
    d.p().strokePath(verre, QPen(CORPS, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath meuble, bonbonne;
    meuble.addRoundedRect(QRectF(290, 206, 86, 160), 10, 10);
    d.surface(meuble, DECOR, 0);
    bonbonne.addRoundedRect(QRectF(300, 92, 66, 104), 22, 22);
    d.surface(bonbonne, LOIN, 0);
    d.trait({P(320, 196), P(346, 196)}, 14, LOIN, 0);
    d.trait({P(290, 250), P(276, 250), P(276, 262)}, 10, CORPS, 0);
    QPainterPath goutte(P(276, 276));
    goutte.quadTo(P(290, 300), P(276, 306));
    goutte.quadTo(P(262, 300), P(276, 276));
    d.surface(goutte, ACCENT, 0);
    d.pointilles(courbe(P(216, 374), P(236, 380), P(270, 378)), ACCENT_DOUX, 9, 2.6);
}

void lumiere_du_jour(Dessin& d) {
    // Without the window's own sun, as a larger one with rays is drawn over it next.
    fenetre(d, QRectF(232, 46, 144, 196), false);
    P soleil(328, 100);
    d.rond(soleil, 22, ACCENT, 0);
    for (int i = 0; i < 8; ++i) {
        double a = qDegreesToRadians(i * 45.0);
        P u(std::cos(a), std::sin(a));
        d.trait({soleil + u * 32, soleil + u * 44}, 7, ACCENT, 0);
    }
    Corps c = debout_profil(136, 370);
    c.tete += P(4, -4);
    personne(d, c);
    for (int i = 0; i < 3; ++i)
        d.trait({P(224, 150 + i * 40), P(190, 168 + i * 40)}, 8, ACCENT_DOUX, 0);
}

void poignets_en_cercles(Dessin& d) {
    for (int s : {-1, 1}) {
        // The forearms start below the lower edge of the picture, so their round ends stay out of
        // sight.
        P base(200 + s * 90, 420);
        P poignet(200 + s * 88, 220);
        d.trait({base, poignet}, 40, CORPS);
        poing(d, poignet + P(0, -58), 50);
        d.fleche(arc(poignet + P(0, 4), 62, 20, s < 0 ? 200 : -20, s < 0 ? 290 : -290));
    }
}

void avant_bras(Dessin& d) {
    buste_profil(d, 70, 190, 110, 42);
    // the stretched arm, palm up, the hand bent down at the wrist
    d.trait({P(100, 214), P(270, 214)}, 28, CORPS);
    QPainterPath main_;
    main_.addRoundedRect(QRectF(262, 208, 44, 80), 18, 18);
    d.surface(main_, CORPS);
    d.trait({P(272, 286), P(272, 320)}, 13, CORPS, 3);
    d.trait({P(286, 288), P(286, 326)}, 13, CORPS, 3);
    d.trait({P(300, 286), P(300, 318)}, 13, CORPS, 3);
    // A line along the underside of the forearm, the part being stretched; it cuts no gap, so it
    // stays attached to the arm.
    d.chemin(ligne({P(140, 230), P(250, 230)}), 8, ACCENT, 0);
    // the other hand pulls the fingers back
    d.trait({P(110, 300), P(200, 336), P(280, 318)}, BRAS, LOIN);
    d.rond(P(290, 318), 20, LOIN, 4);
    d.fleche(courbe(P(332, 330), P(340, 370), P(296, 372)));
}

void doigts_en_eventail(Dessin& d) {
    d.trait({P(30, 372), P(370, 372)}, 8, DECOR_DOUX, 0);
    main_ouverte(d, P(200, 350), 0, 1.9, 15, -1);
    // Centred on the wrist, from 126 to 54 degrees, so evenly spread around the vertical. The
    // middle finger, cap included, reaches about 279 from the wrist at this scale, which leaves
    // the arc at 300 just clear of it.
    d.fleche(arc(P(200, 350), 300, 300, 126, -72), true);
}

void pouce_et_doigts(Dessin& d) {
    QPainter& p = d.p();
    p.save();
    p.translate(200, 380);
    p.scale(1.8, 1.8);
    QPainterPath paume;
    paume.addRoundedRect(QRectF(-36, -80, 72, 84), 24, 24);
    d.surface(paume, CORPS, 4);
    // Positions and lengths from the index to the little finger. The loop below starts at 1
    // because the bent index is drawn separately.
    const double x[] = {-24, -8, 8, 24}, l[] = {56, 66, 62, 48};
    // the index bends to meet the thumb
    d.trait({P(-24, -72), P(-38, -112), P(-58, -118)}, 15, CORPS, 3);
    for (int i = 1; i < 4; ++i)
        d.trait({P(x[i], -72), P(x[i] + (i - 1.5) * 6, -72 - l[i])}, 15, CORPS, 3);
    d.trait({P(-30, -30), P(-64, -60), P(-62, -104)}, 17, CORPS, 3);
    d.rond(P(-60, -114), 9, ACCENT, 0);
    QPainterPath tour(P(-36, -152));
    tour.cubicTo(P(-10, -170), P(20, -160), P(46, -140));
    d.pointilles(tour, ACCENT, 6, 2.6);
    // Picks up exactly where the dotted path stops, which gives that path its arrowhead.
    d.fleche(courbe(P(46, -140), P(54, -130), P(56, -122)), false, ACCENT, 6);
    p.restore();
}

void serrer_puis_lacher(Dessin& d) {
    d.trait({P(100, 420), P(100, 270)}, 44, CORPS);
    poing(d, P(100, 220), 50);
    for (int i = 0; i < 3; ++i) {
        // Measured from the vertical, clockwise: marks at upper left, top and upper right of the
        // fist.
        double a = qDegreesToRadians(-60.0 + i * 60);
        P u(std::sin(a), -std::cos(a));
        d.trait({P(100, 220) + u * 76, P(100, 220) + u * 96}, 8, ACCENT, 0);
    }
    d.trait({P(296, 420), P(296, 330)}, 44, CORPS);
    main_ouverte(d, P(296, 340), 0, 1.15, 9, -1);
    d.fleche(ligne({P(178, 236), P(226, 236)}));
}

void machoire_desserree(Dessin& d) {
    buste_face(d, 200, 340, 250, 116);
    // Almost the centre of the head that buste_face() has just drawn: 340 - 0.95 × 116 is 229.8.
    // Eyes, mouth and cheeks are placed from it.
    P c(200, 230);
    paupiere(d, c + P(-42, -26), 40);
    paupiere(d, c + P(42, -26), 40);
    d.trou_trait(courbe(c + P(-26, 48), c + P(0, 56), c + P(26, 48)), 8);
    for (int s : {-1, 1}) {
        P joue = c + P(s * 76, 26);
        d.trait({P(200 + s * 170, 430), P(200 + s * 150, 330), joue + P(s * 22, 24)}, 30, LOIN);
        d.rond(joue + P(s * 10, 10), 16, LOIN, 4);
        d.fleche(arc(joue, 36, 36, s < 0 ? 120 : 60, s < 0 ? 260 : -260), false, ACCENT, 8);
    }
}

void trois_choses(Dessin& d) {
    chaise_face(d, 200, 292, 390);
    Corps c = assis_face(200, 284);
    c.tete += P(0, 4);
    c.bras_loin = {c.bras_loin.epaule, c.bras_loin.epaule + P(-8, 52), P(160, 286)};
    c.bras_pres = {c.bras_pres.epaule, c.bras_pres.epaule + P(8, 52), P(240, 286)};
    personne(d, c);
    // what one sees, hears and feels
    P a(70, 120), b(200, 30), e(330, 120);
    for (P q : {a, b, e})
        d.rond(q, 36, ACCENT_DOUX, 0);
    oeil(d, a, 48, true, P(0, 0), ACCENT);
    // Sound waves: quarter arcs opening to the right, with radii of 8, 19 and 30, small enough to
    // stay inside the disc.
    for (int i = 0; i < 3; ++i)
        d.chemin(arc(b + P(-14, 0), 8 + i * 11, 8 + i * 11, -45, 90), 6, ACCENT, 0);
    d.rond(b + P(-16, 0), 5, ACCENT, 0);
    main_ouverte(d, e + P(0, 24), 0, 0.38, 4, -1, ACCENT);
}

void vider_sa_tete(Dessin& d) {
    QPainter& p = d.p();
    p.save();
    p.translate(190, 210);
    p.rotate(-6);
    QPainterPath feuille;
    feuille.addRoundedRect(QRectF(-120, -150, 240, 300), 16, 16);
    d.surface(feuille, DECOR_DOUX, 0);
    p.strokePath(feuille, QPen(DECOR, 8));
    const double longueurs[] = {170, 130, 180, 110, 150, 90};
    for (int i = 0; i < 6; ++i) {
        double y = -104 + i * 42;
        d.trait({P(-84, y), P(-84 + longueurs[i], y)}, 10, i == 2 ? CORPS : LOIN, 0);
    }
    // Circles the third line, the one in the full colour: it is at y = -104 + 2 × 42 = -20 and
    // runs from -84 to 96, so its middle is at 6.
    d.chemin(arc(P(6, -20), 118, 26, 150, 360), 7, ACCENT, 0);
    // The pencil is drawn in picture coordinates, so the shift and tilt of the sheet have to be
    // undone first.
    p.restore();
    // the pencil
    d.trait({P(378, 60), P(284, 236)}, 24, CORPS);
    d.trait({P(284, 236), P(274, 258)}, 10, ACCENT, 0);
}

void une_bonne_chose(Dessin& d) {
    chaise_face(d, 200, 300, 392);
    Corps c = assis_face(200, 292);
    // The head and neck come down by 16 and 12 from the seated pose for a slightly bowed look. The
    // closed eyes are placed from this head, after personne() has drawn it.
    c.tete = P(200, 176);
    c.cou = P(200, 222);
    c.bras_loin = {c.bras_loin.epaule, c.bras_loin.epaule + P(-8, 52), P(164, 294)};
    c.bras_pres = {c.bras_pres.epaule, c.bras_pres.epaule + P(8, 52), P(236, 294)};
    personne(d, c);
    paupiere(d, c.tete + P(-11, -2), 12);
    paupiere(d, c.tete + P(11, -2), 12);
    d.rond(P(252, 130), 8, ACCENT_DOUX, 0);
    d.rond(P(274, 102), 12, ACCENT_DOUX, 0);
    d.rond(P(318, 62), 48, ACCENT_DOUX, 0);
    QPainterPath coeur(P(318, 90));
    coeur.cubicTo(P(282, 66), P(292, 30), P(318, 48));
    coeur.cubicTo(P(344, 30), P(354, 66), P(318, 90));
    d.surface(coeur, ACCENT, 0);
}

// In through the nose, out through the mouth, each breath as a row of dots, one per count.
void souffle(Dessin& d, P depart, P arrivee, int temps, bool entre) {
    for (int i = 0; i < temps; ++i) {
        // Spreads the dots evenly with one on each end: four counts fall at 0, 1/3, 2/3 and 1. The
        // test for a single count avoids dividing by zero.
        P q = depart + (arrivee - depart) * (temps == 1 ? 0.0 : double(i) / (temps - 1));
        d.rond(q, 9, entre ? CORPS : ACCENT, 0);
    }
    P u = arrivee - depart;
    // Needs two distinct points: with `depart` equal to `arrivee` the length is zero and there is
    // no direction to draw along.
    u /= std::hypot(u.x(), u.y());
    // The arrow stays clear of the dots: breathing in, it runs from 40 to 14 before the first one;
    // breathing out, from 20 to 46 past the last one.
    P bout = entre ? depart : arrivee;
    d.fleche(ligne({bout + u * (entre ? -40 : 20), bout + u * (entre ? -14 : 46)}), false,
             entre ? CORPS : ACCENT, 8);
}

void expirer_plus_long(Dessin& d) {
    buste_profil(d, 120, 236, 150, 58);
    d.trait({P(102, 420), P(150, 350), P(190, 330)}, BRAS, LOIN);
    // The nose of the bust drawn above, from the same numbers: (192, 185.9). Both rows of dots are
    // laid around it, four counts in and six out.
    P nez(120 + 14 + 58, 236 - 58 * 0.95 + 5);
    souffle(d, P(330, 100), P(232, 150), 4, true);
    souffle(d, nez + P(34, 40), nez + P(180, 100), 6, false);
}

void respiration_carree(Dessin& d) {
    QRectF r(78, 78, 244, 244);
    // The order of travel: up the left side, along the top, down the right and back along the
    // bottom. The remainder below brings the last side back to the first corner.
    const P coins[] = {r.bottomLeft(), r.topLeft(), r.topRight(), r.bottomRight()};
    for (int k = 0; k < 4; ++k) {
        P a = coins[k], b = coins[(k + 1) % 4];
        P u = (b - a) / 244.0;
        d.fleche(ligne({a + u * 34, b - u * 34}), false, k % 2 == 0 ? CORPS : ACCENT, 9);
        for (int i = 1; i <= 4; ++i) {
            // Points out of the square: going up the left side, `u` is (0, -1) and `n` is (-1, 0).
            // The four dots stand 26 outside, 48.8 apart.
            P n(u.y(), -u.x());
            d.rond(a + u * (244.0 * i / 5) + n * 26, 5, k % 2 == 0 ? LOIN : ACCENT_DOUX, 0);
        }
    }
    for (P c : coins)
        d.rond(c, 12, DECOR, 0);
    d.rond(r.center() + P(0, -26), 30, CORPS);
    QPainterPath torse;
    torse.addRoundedRect(QRectF(r.center().x() - 50, r.center().y() + 14, 100, 70), 30, 30);
    d.surface(torse, CORPS);
}

void double_soupir(Dessin& d) {
    buste_profil(d, 120, 236, 150, 58);
    P nez(120 + 14 + 58, 236 - 58 * 0.95 + 5);
    d.fleche(ligne({P(330, 72), P(228, 124)}), false, CORPS, 12);
    // The second breath in, shorter and thinner than the first and closer to the face.
    d.fleche(ligne({P(300, 132), P(246, 154)}), false, CORPS, 9);
    QPainterPath sortie(nez + P(30, 44));
    sortie.cubicTo(nez + P(90, 40), nez + P(110, 110), nez + P(170, 110));
    // The curve before ends level and this one starts level, so the two join without a kink.
    sortie.cubicTo(nez + P(200, 110), nez + P(190, 140), nez + P(196, 160));
    d.fleche(sortie);
}

// The ids and the function that draws each one. The id becomes the file name, so two equal ids
// would overwrite the same picture. The table is built at the first call and lives until the
// program ends, which is why a reference can be returned.
const std::vector<std::pair<const char*, std::function<void(Dessin&)>>>& ILLUSTRATIONS() {
    static const std::vector<std::pair<const char*, std::function<void(Dessin&)>>> t = {
        {"regle-20-20-20", regle_20_20_20},
        {"paumes-sur-les-yeux", paumes_sur_les_yeux},
        {"clignements", clignements},
        {"de-pres-de-loin", de_pres_de_loin},
        {"huit-des-yeux", huit_des_yeux},
        {"menton-rentre", menton_rentre},
        {"epaules-en-cercles", epaules_en_cercles},
        {"nuque-sur-le-cote", nuque_sur_le_cote},
        {"par-dessus-l-epaule", par_dessus_l_epaule},
        {"omoplates-serrees", omoplates_serrees},
        {"dos-rond-dos-creux", dos_rond_dos_creux},
        {"torsion-assise", torsion_assise},
        {"ouvrir-la-poitrine", ouvrir_la_poitrine},
        {"grandir-debout", grandir_debout},
        {"tour-du-bureau", tour_du_bureau},
        {"pointe-des-pieds", pointe_des_pieds},
        {"tout-secouer", tout_secouer},
        {"assis-debout", assis_debout},
        {"aller-chercher-de-l-eau", aller_chercher_de_l_eau},
        {"lumiere-du-jour", lumiere_du_jour},
        {"poignets-en-cercles", poignets_en_cercles},
        {"avant-bras", avant_bras},
        {"doigts-en-eventail", doigts_en_eventail},
        {"pouce-et-doigts", pouce_et_doigts},
        {"expirer-plus-long", expirer_plus_long},
        {"respiration-carree", respiration_carree},
        {"double-soupir", double_soupir},
        {"serrer-puis-lacher", serrer_puis_lacher},
        {"machoire-desserree", machoire_desserree},
        {"trois-choses", trois_choses},
        {"vider-sa-tete", vider_sa_tete},
        {"une-bonne-chose", une_bonne_chose},
    };
    return t;
}

QImage illustration(const std::function<void(Dessin&)>& dessiner) {
    // The figure has a layer of its own because its cut-outs erase down to transparency. Drawn
    // straight on the tint, they would make holes in it.
    QImage calque(TAILLE, TAILLE, QImage::Format_ARGB32_Premultiplied);
    calque.fill(Qt::transparent);
    {
        // The inner block ends the painter on the layer before the layer is read below.
        Dessin d(calque);
        dessiner(d);
    }
    QImage img(TAILLE, TAILLE, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.fillRect(img.rect(), TEINTE);
    p.drawImage(0, 0, calque);
    // Ends painting before the image is read again for the conversion, which runs while `p` is
    // still in scope.
    p.end();
    return img.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QDir dossier(argc > 1 ? QString::fromLocal8Bit(argv[1])
                          : QStringLiteral("contenus/illustrations"));
    // Creates the folder and its missing parents. Its result is not tested: if it fails, the saves
    // below fail too and the exit code says so.
    dossier.mkpath(QStringLiteral("."));
    // In the loop the save stands before `&& ok`, so a failure does not stop the remaining
    // pictures from being drawn and written.
    bool ok = true;
    for (const auto& [id, dessiner] : ILLUSTRATIONS())
        ok = illustration(dessiner).save(dossier.filePath(QStringLiteral("%1@2x.png").arg(id))) &&
             ok;
    return ok ? 0 : 1;
}
