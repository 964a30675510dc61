#include "window/anneau.h"

#include "controls/formes.h"
#include "controls/polices.h"
#include "window/geometrie.h"

#include <QPainter>
#include <cmath>
#include <map>

namespace veltora {

namespace {
constexpr double DEMI_TRAIT = EPAISSEUR_ANNEAU / 2.0;
const QRectF BOITE(DEMI_TRAIT, DEMI_TRAIT, 2 * RAYON_ANNEAU - EPAISSEUR_ANNEAU,
                   2 * RAYON_ANNEAU - EPAISSEUR_ANNEAU);
} // namespace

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
    horloge_ = texte;
    police_horloge_ = police_pour(texte);
    update();
}

void Anneau::set_cycle(const QString& texte) {
    if (texte == cycle_) return;
    cycle_ = texte;
    update();
}

void Anneau::set_etendue(double etendue) {
    if (etendue == etendue_) return;
    etendue_ = etendue;
    redraw();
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
    arc_ = QPainterPath();
    if (etendue_ != 0) {
        arc_.arcMoveTo(BOITE, 90);
        arc_.arcTo(BOITE, 90, etendue_);
    }
}

void Anneau::peindre(QPainter& p) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(piste_, EPAISSEUR_ANNEAU));
    p.drawEllipse(BOITE);
    if (!arc_.isEmpty()) {
        p.setPen(QPen(trait_, EPAISSEUR_ANNEAU, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc_);
    }
    dessiner_chiffres(p, RAYON_ANNEAU, Y_HORLOGE, horloge_, police_horloge_, encre_);
    dessiner_texte(p, {double(RAYON_ANNEAU), Y_CYCLE}, cycle_, police_cycle_, discret_);
}

} // namespace veltora
