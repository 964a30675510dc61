/*
 * Draws small widgets and line icons in code, apart from one widget that shows a given pixmap.
 * Constructors and state changes store their inputs and call redraw; calculer derives colours and
 * shapes from those inputs, and peindre paints with the results. Presses are only reported through
 * the choisir callback, and the highlighted tile or swatch changes when marquer is called. The two
 * icon functions choose a drawing by name and restore the painter's state afterwards, so callers
 * keep their own pen and brush.
 */
#include "controls/tuiles.h"

#include "controls/polices.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltora {

namespace {

constexpr double DEG = std::numbers::pi / 180;

void stylo(QPainter& p, const QColor& c, double largeur) {
    p.setPen(QPen(c, largeur, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
}

QRectF boite(double x0, double y0, double x1, double y1) {
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// An arc of the ellipse in a box, angles in degrees counter-clockwise from 3 o'clock.
void arc(QPainter& p, const QRectF& b, double depart, double etendue) {
    // Qt counts arc angles in sixteenths of a degree: a 200 degree start becomes 3200.
    p.drawArc(b, int(std::lround(depart * 16)), int(std::lround(etendue * 16)));
}

} // namespace

// ---- ImageArrondie

ImageArrondie::ImageArrondie(QWidget* parent, const std::string& fond)
    : Controle(parent, palette_theme("dark")), fond_couleur_(fond) {
    setFixedSize(1, 1);
    redraw();
}

void ImageArrondie::montrer(const QPixmap& image) {
    image_ = image;
    QSizeF t = image.deviceIndependentSize();
    // Rounding up leaves room for a fractional logical size: a 101-pixel image at ratio 2 measures
    // 50.5 and takes 51. The floor of 1 covers a null pixmap, whose size is 0.
    setFixedSize(std::max(1, int(std::ceil(t.width()))), std::max(1, int(std::ceil(t.height()))));
    redraw();
}

void ImageArrondie::apply_fond(const std::string& fond) {
    fond_couleur_ = fond;
    redraw();
}

// Half of each side caps the radius so that neighbouring corners never overlap: 20 x 40 gives
// min(14, 10, 20) = 10, while 3 x 50 gives 1, which is dropped to 0.
int ImageArrondie::rayon_pour(int l, int h) {
    int r = std::min({RAYON, l / 2, h / 2});
    return r < 2 ? 0 : r;
}

void ImageArrondie::calculer() {
    fond_ = qcouleur(fond_couleur_);
    // Cleared before the early returns, so a null picture or one too small to round keeps no
    // corners from the previous one.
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
    // Each entry holds the arc's centre, its start angle and the picture's corner. Angles run
    // counter-clockwise, so the top-left arc goes from 90 to 180 degrees.
    const Coin coins[] = {{double(r), double(r), 90, QPointF(0, 0)},
                          {double(l - r), double(r), 0, QPointF(l, 0)},
                          {double(l - r), double(h - r), 270, QPointF(l, h)},
                          {double(r), double(h - r), 180, QPointF(0, h)}};
    for (const auto& c : coins) {
        QPolygonF poly;
        poly << c.pointe;
        // Nineteen points 5 degrees apart cover the quarter circle, both ends included; with the
        // tip they enclose just the sliver outside the arc. The sine is subtracted because y grows
        // downward.
        for (int k = 0; k <= 18; ++k) {
            double a = (c.a0 + 5 * k) * DEG;
            poly << QPointF(c.cx + r * std::cos(a), c.cy - r * std::sin(a));
        }
        coins_.push_back(poly);
    }
}

void ImageArrondie::peindre(QPainter& p) {
    if (image_.isNull()) return;
    p.drawPixmap(QPointF(0, 0), image_);
    // The corners cover the picture, so they must come after drawPixmap. Without a pen the fill
    // does not spill past the curve.
    p.setPen(Qt::NoPen);
    p.setBrush(fond_);
    for (const auto& c : coins_)
        p.drawPolygon(c);
}

// ---- Check-in tiles

const std::map<std::string, std::string>& ICONES_ETATS() {
    static const std::map<std::string, std::string> m = {
        {"yeux", "yeux"}, {"nuque", "nuque"},     {"dos", "dos"},     {"poignets", "poignets"},
        {"tete", "tete"}, {"energie", "energie"}, {"moral", "moral"}, {"", "bien"}};
    return m;
}

std::string icone_etat(const std::string& cle) {
    auto it = ICONES_ETATS().find(cle);
    return it != ICONES_ETATS().end() ? it->second : "bien";
}

void dessiner_icone_etat(QPainter& p, const std::string& nom, double cx, double cy,
                         const QColor& couleur) {
    // Half the icon size, 11 px. Many offsets below are plain pixels, so changing ICONE alone
    // would distort the drawings.
    const double r = CaseEtat::ICONE / 2.0;
    p.save();
    stylo(p, couleur, 1.7);
    auto ligne = [&](double x0, double y0, double x1, double y1) {
        p.drawLine(QPointF(x0, y0), QPointF(x1, y1));
    };
    if (nom == "yeux") {
        QRectF b = boite(cx - r, cy - 0.8 * r, cx + r, cy + 0.8 * r);
        arc(p, b, 0, 180);
        arc(p, b, 180, 180);
        p.drawEllipse(QPointF(cx, cy), 3, 3);
    } else if (nom == "nuque") {
        p.drawEllipse(boite(cx - 5, cy - r, cx + 5, cy - r + 10));
        ligne(cx, cy - r + 10, cx, cy + 2);
        ligne(cx - r, cy + 6, cx + r, cy + 6);
    } else if (nom == "dos") {
        ligne(cx, cy - r, cx, cy + r);
        for (double dy : {-6, 0, 6})
            ligne(cx - 5, cy + dy, cx + 5, cy + dy);
    } else if (nom == "poignets") {
        ligne(cx - r, cy + 5, cx + 2, cy + 5);
        for (double dx : {-4, 0, 4, 8})
            ligne(cx + dx, cy + 5, cx + dx + 1, cy - r + 3);
    } else if (nom == "tete") {
        p.drawEllipse(boite(cx - 0.75 * r, cy - 0.9 * r, cx + 0.55 * r, cy + 0.7 * r));
        const double dys[] = {-6, 0, 6};
        for (int i = 0; i < 3; ++i)
            ligne(cx + 0.7 * r, cy + dys[i], cx + r + 2 + i, cy + dys[i]);
    } else if (nom == "energie") {
        p.drawPolyline(QPolygonF({QPointF(cx + 3, cy - r), QPointF(cx - 5, cy + 1),
                                  QPointF(cx + 1, cy + 1), QPointF(cx - 3, cy + r)}));
    } else if (nom == "moral") {
        p.drawEllipse(QPointF(cx, cy), r, r);
        // From 200 degrees, 140 counter-clockwise passes 270, the bottom of the ellipse, and stops
        // at 340: a smile.
        arc(p, boite(cx - 6, cy - 4, cx + 6, cy + 7), 200, 140);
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

CaseEtat::CaseEtat(QWidget* parent, std::string cle, std::string libelle, std::string icone,
                   std::function<void(const std::string&)> choisir_, const Palette& theme,
                   int largeur)
    : Controle(parent, theme), choisir(std::move(choisir_)), cle_(std::move(cle)),
      libelle_(std::move(libelle)), icone_(std::move(icone)), largeur_(largeur),
      police_(police(FAMILLES_TEXTE(), 14)) {
    suivre_survol();
    setFixedHeight(HAUTEUR);
    resize(largeur_, HAUTEUR);
    setCursor(Qt::ArrowCursor);
    redraw();
}

void CaseEtat::marquer(bool choisie, std::optional<std::string> accent) {
    if (accent) accent_ = *accent;
    choisie_ = choisie;
    redraw();
}

void CaseEtat::apply_theme(const Palette& theme, std::optional<std::string> accent,
                           std::optional<std::string> fond) {
    retenir_theme(theme, std::move(accent), std::move(fond));
}

// The chosen state is tested first, so hovering does not alter the chosen tile. The ink goes with
// the fill: encre_sur derives it from the accent, otherwise it is the theme's text colour.
void CaseEtat::calculer() {
    std::string fill, ink;
    if (choisie_) {
        fill = accent_;
        ink = encre_sur(accent_);
    } else {
        fill = survole_ ? melange_hex(theme_.card, theme_.text, 0.08) : theme_.card;
        ink = theme_.text;
    }
    fond_ = qcouleur(surface(theme_.bg));
    QColor c = qcouleur(fill);
    int w = largeur_;
    forme_ = poser_forme(
        {0, 0}, image_arrondie(w, HAUTEUR, RAYON, fond_, c, true, dpr()),
        [w] { return points_arrondis(0, 0, w - 1, HAUTEUR - 1, RAYON, 6); }, c);
    encre_ = qcouleur(ink);
}

void CaseEtat::peindre(QPainter& p) {
    forme_.peindre(p);
    // The icon's box starts 14 px in and is centred at x = 25; the label starts at 14 + 22 + 12 =
    // 48.
    dessiner_icone_etat(p, icone_, 14 + ICONE / 2.0, HAUTEUR / 2.0, encre_);
    dessiner_texte(p, {14.0 + ICONE + 12, HAUTEUR / 2.0}, QString::fromStdString(libelle_), police_,
                   encre_, Ancre::ouest);
}

void CaseEtat::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && choisir) choisir(cle_);
}

void CaseEtat::resizeEvent(QResizeEvent*) {
    // An unchanged width costs no redraw; a new one must rebuild the shape, which calculer sizes
    // from largeur_.
    if (width() > 0 && width() != largeur_) {
        largeur_ = width();
        redraw();
    }
}

// ---- Nuancier

Nuancier::Nuancier(QWidget* parent, std::function<void(const std::string&)> choisir_,
                   const Palette& theme, std::optional<std::string> choix)
    : Controle(parent, theme), choisir(std::move(choisir_)), choix_(std::move(choix)) {
    constexpr int n = int(NUANCIER.size());
    // Rounds the row count up: 14 swatches give (14 + 6) / 7 = 2 rows. Gaps lie only between
    // discs, so the grid is 7 * 26 + 6 * 8 = 230 wide and 2 * 26 + 8 = 60 high.
    constexpr int rangees = (n + PAR_RANGEE - 1) / PAR_RANGEE;
    setFixedSize(PAR_RANGEE * TAILLE + (PAR_RANGEE - 1) * ECART,
                 rangees * TAILLE + (rangees - 1) * ECART);
    setCursor(Qt::ArrowCursor);
    redraw();
}

// Fills row by row: index 9 is column 2 of row 1, at (2 * 34, 1 * 34) = (68, 34). Painting and hit
// testing both use it, so they stay aligned.
QRectF Nuancier::boite(int i) {
    return QRectF((i % PAR_RANGEE) * (TAILLE + ECART), (i / PAR_RANGEE) * (TAILLE + ECART), TAILLE,
                  TAILLE);
}

std::optional<std::string> Nuancier::couleur_en(QPointF pt) const {
    for (int i = 0; i < int(NUANCIER.size()); ++i) {
        QRectF b = boite(i);
        // Both borders count, and the 8 px gap keeps neighbouring boxes from sharing a point. On
        // the first row x = 26 hits swatch 0 and x = 30 hits nothing.
        if (b.left() <= pt.x() && pt.x() <= b.right() && b.top() <= pt.y() && pt.y() <= b.bottom())
            return NUANCIER[i];
    }
    return std::nullopt;
}

void Nuancier::marquer(std::optional<std::string> couleur) {
    if (couleur == choix_) return;
    choix_ = std::move(couleur);
    redraw();
}

void Nuancier::apply_theme(const Palette& theme, std::optional<std::string>,
                           std::optional<std::string> fond) {
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void Nuancier::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    filet_ = qcouleur(theme_.separator);
    // Reset first, so that having no choice, or a colour outside NUANCIER, shows no ring. The
    // comparison is on the exact text, letter case included.
    anneau_ = -1;
    for (int i = 0; i < int(NUANCIER.size()); ++i) {
        if (choix_ && *choix_ == NUANCIER[i]) {
            anneau_ = i;
            encre_anneau_ = qcouleur(encre_sur(NUANCIER[i]));
            break;
        }
    }
}

void Nuancier::peindre(QPainter& p) {
    for (int i = 0; i < int(NUANCIER.size()); ++i) {
        p.setPen(QPen(filet_, 1));
        p.setBrush(qcouleur(NUANCIER[i]));
        // Insetting by half the 1 px pen keeps the whole outline inside the 26 px box.
        p.drawEllipse(boite(i).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (anneau_ >= 0) {
        QRectF b = boite(anneau_);
        p.setPen(QPen(encre_anneau_, 2));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(b.x() + 4, b.y() + 4, 18, 18));
    }
}

void Nuancier::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    if (auto c = couleur_en(e->position()); c && choisir) choisir(*c);
}

// ---- Statistics icons

void dessiner_icone_stat(QPainter& p, const std::string& nom, const QColor& couleur) {
    p.save();
    stylo(p, couleur, 1.6);
    if (nom == "sessions") {
        p.drawEllipse(boite(3, 3, 19, 19));
        p.drawLine(QPointF(11, 6), QPointF(11, 11));
        p.drawLine(QPointF(11, 11), QPointF(15, 11));
    } else if (nom == "temps") {
        // Starts at 250 degrees and sweeps 290 to 540, which is 180: the 70 degree opening lies at
        // the lower left, from 9 o'clock toward the bottom.
        arc(p, boite(3, 3, 19, 19), 250, 290);
        p.drawLine(QPointF(11, 3), QPointF(11, 8));
    } else if (nom == "pause") {
        // Replaces the 1.6 px pen set above, for this icon's two bars only.
        stylo(p, couleur, 2.4);
        p.drawLine(QPointF(8, 5), QPointF(8, 17));
        p.drawLine(QPointF(14, 5), QPointF(14, 17));
    } else if (nom == "passee") {
        p.drawLine(QPointF(6, 5), QPointF(6, 17));
        p.drawPolygon(QPolygonF({QPointF(9, 5), QPointF(17, 11), QPointF(9, 17)}));
    }
    p.restore();
}

IconeStat::IconeStat(QWidget* parent, std::string nom, const Palette& theme)
    : Controle(parent, theme), nom_(std::move(nom)) {
    setFixedSize(22, 22);
    redraw();
}

void IconeStat::apply_theme(const Palette& theme, std::optional<std::string>,
                            std::optional<std::string> fond) {
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void IconeStat::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    encre_ = qcouleur(theme_.muted);
}

void IconeStat::peindre(QPainter& p) {
    dessiner_icone_stat(p, nom_, encre_);
}

} // namespace veltora
