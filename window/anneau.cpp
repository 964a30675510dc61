#include "window/anneau.h"

#include "controls/formes.h"
#include "controls/polices.h"
#include "window/geometrie.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

namespace veltora {

namespace {
constexpr double DEMI_TRAIT = EPAISSEUR_ANNEAU / 2.0;
const QRectF BOITE(DEMI_TRAIT, DEMI_TRAIT, 2 * RAYON_ANNEAU - EPAISSEUR_ANNEAU,
                   2 * RAYON_ANNEAU - EPAISSEUR_ANNEAU);
// Antialiased edges reach a pixel beyond the shape.
constexpr int FRANGE = 2;

QPainterPath chemin_arc(double depart, double etendue) {
    QPainterPath arc;
    if (etendue == 0) return arc;
    arc.arcMoveTo(BOITE, 90 + depart);
    arc.arcTo(BOITE, 90 + depart, etendue);
    return arc;
}
} // namespace

QRect Anneau::zone_horloge(const QFont& f) {
    // Digits are centred on the line's full height and never wider than the track's inside.
    QFontMetricsF m(f);
    double h = m.ascent() + m.descent();
    return QRectF(EPAISSEUR_ANNEAU, Y_HORLOGE - h / 2, 2 * RAYON_ANNEAU - 2 * EPAISSEUR_ANNEAU, h)
        .toAlignedRect()
        .adjusted(-FRANGE, -FRANGE, FRANGE, FRANGE);
}

QRect Anneau::zone_arc(double de, double a) {
    if (de == a) return {};
    const int marge = int(std::ceil(DEMI_TRAIT)) + FRANGE;
    return chemin_arc(de, a - de)
        .boundingRect()
        .toAlignedRect()
        .adjusted(-marge, -marge, marge, marge);
}

QFont Anneau::police_pour(const QString& texte) {
    // Keyed by the text's shape: "25:00" and "24:59" share "00:00".
    static std::map<QString, QFont> connues;
    QString forme = texte;
    for (QChar& c : forme)
        if (c.isDigit()) c = QLatin1Char('0');
    auto it = connues.find(forme);
    if (it != connues.end()) return it->second;

    auto largeur = [&](const QFont& f) {
        return disposer_chiffres(forme, f, 0, pas_des_chiffres(f)).total;
    };
    QFont f = police(FAMILLES_CHIFFRES(), TAILLE_HORLOGE, true);
    double l = largeur(f);
    if (l > LARGEUR_MAX_HORLOGE) {
        int taille = int(std::floor(TAILLE_HORLOGE * LARGEUR_MAX_HORLOGE / l));
        for (; taille > 8; --taille) {
            f.setPixelSize(taille);
            if (largeur(f) <= LARGEUR_MAX_HORLOGE) break;
        }
    }
    connues.emplace(forme, f);
    return f;
}

Anneau::Anneau(QWidget* parent, const Palette& theme)
    : Controle(parent, theme, couleur_phase("dark", "work")),
      police_horloge_(police_pour(horloge_)), police_cycle_(police(FAMILLES_TEXTE(), 11)) {
    setFixedSize(2 * RAYON_ANNEAU, 2 * RAYON_ANNEAU);
    setCursor(Qt::ArrowCursor);
    redraw();
}

void Anneau::dessine_horloge(const QString& texte) {
    if (texte == horloge_) return;
    const QFont police = police_pour(texte);
    // Most seconds change one digit: only its box is painted again.
    std::optional<QRect> zone;
    if (police == police_horloge_)
        zone = zone_changee(RAYON_ANNEAU, Y_HORLOGE, horloge_, texte, police, false);
    if (!zone) zone = zone_horloge(police_horloge_) | zone_horloge(police);
    horloge_ = texte;
    police_horloge_ = police;
    update(*zone);
}

void Anneau::set_cycle(const QString& texte) {
    if (texte == cycle_) return;
    cycle_ = texte;
    update();
}

void Anneau::set_etendue(double etendue) {
    if (etendue == etendue_) return;
    QRect zone = zone_arc(etendue_, etendue);
    etendue_ = etendue;
    // Only the path: the colours and the track stay as they are.
    arc_ = chemin_arc(0, etendue_);
    update(zone);
}

void Anneau::apply_theme(const Palette& theme, const std::string& accent) {
    retenir_theme(theme, accent, std::nullopt);
}

Accessible Anneau::accessible() const {
    Accessible a;
    a.role = QAccessible::StaticText;
    a.nom = horloge_;
    a.description = cycle_;
    return a;
}

void Anneau::calculer() {
    fond_ = qcouleur(theme_.bg);
    piste_ = qcouleur(theme_.track);
    trait_ = qcouleur(accent_);
    encre_ = qcouleur(theme_.text);
    discret_ = qcouleur(theme_.muted);
    arc_ = chemin_arc(0, etendue_);

    const qreal d = dpr();
    piste_fixe_ = QPixmap(QSize(2 * RAYON_ANNEAU, 2 * RAYON_ANNEAU) * d);
    piste_fixe_.setDevicePixelRatio(d);
    piste_fixe_.fill(fond_);
    QPainter p(&piste_fixe_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(piste_, EPAISSEUR_ANNEAU));
    p.drawEllipse(BOITE);
}

void Anneau::peindre(QPainter& p) {
    // The painter is clipped to what changed: the pixmap restores bg and track there.
    p.drawPixmap(0, 0, piste_fixe_);
    p.setBrush(Qt::NoBrush);
    if (!arc_.isEmpty()) {
        p.setPen(QPen(trait_, EPAISSEUR_ANNEAU, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc_);
    }
    dessiner_chiffres(p, RAYON_ANNEAU, Y_HORLOGE, horloge_, police_horloge_, encre_);
    // The countdown repaints its own band each second; the cycle's line lies below it, and
    // laying out its words for nothing cost as much as the digits.
    const int demi = police_cycle_.pixelSize();
    if (zone_peinte().intersects(QRect(0, int(Y_CYCLE) - demi, width(), 2 * demi)))
        dessiner_texte(p, {double(RAYON_ANNEAU), Y_CYCLE}, cycle_, police_cycle_, discret_);
}

} // namespace veltora
