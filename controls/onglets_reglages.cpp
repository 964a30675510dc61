/*
 * Draws a row of equal-width tabs and turns pointer and accessibility presses into calls carrying
 * a tab's key. A single geometry function, bornes, gives each tab's horizontal span; hit testing,
 * the pill, the labels and the accessible parts all read it, so they stay aligned. The active and
 * hovered tabs are held as keys rather than indexes, and a change to either asks for a redraw.
 * calculer prepares shapes and colours from that state, and peindre draws them.
 */
#include "controls/onglets_reglages.h"

#include "controls/polices.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace veltora {

OngletsReglages::OngletsReglages(QWidget* parent, Sections sections,
                                 std::function<void(const std::string&)> choisir_,
                                 const Palette& theme, int largeur)
    : Controle(parent, theme), choisir(std::move(choisir_)), sections_(std::move(sections)),
      largeur_(largeur), police_(police(FAMILLES_TEXTE(), 12, true)) {
    // With no sections the active key stays empty, and no pill is built.
    if (!sections_.empty()) actif_ = sections_.front().first;
    setFixedHeight(HAUTEUR);
    resize(largeur_, HAUTEUR);
    // Without tracking, Qt sends move events only while a button is held, and hover would not
    // follow the pointer.
    setMouseTracking(true);
    redraw();
}

std::pair<double, double> OngletsReglages::bornes(int i) const {
    // The divisor is at least 1, so an empty list does not divide by zero. For a width of 306 and
    // three tabs the pitch is (306 - 6) / 3 = 100, and tab 1 spans 103 to 203.
    double pitch = double(largeur_ - 2 * MARGE) / std::max<std::size_t>(1, sections_.size());
    double x0 = MARGE + i * pitch;
    return {x0, x0 + pitch};
}

int OngletsReglages::onglet_en(QPointF pt) const {
    if (pt.y() < MARGE || pt.y() > HAUTEUR - MARGE) return -1;
    for (int i = 0; i < int(sections_.size()); ++i) {
        // Neighbours share a border and both ends count, so the first match wins: x = 103 belongs
        // to tab 0, not tab 1.
        auto [x0, x1] = bornes(i);
        if (x0 <= pt.x() && pt.x() <= x1) return i;
    }
    return -1;
}

void OngletsReglages::marquer(const std::string& cle) {
    if (cle == actif_) return;
    actif_ = cle;
    redraw();
}

void OngletsReglages::apply_theme(const Palette& theme, std::optional<std::string>,
                                  std::optional<std::string> fond) {
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void OngletsReglages::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    QColor eleve = qcouleur(theme_.elevated), carte = qcouleur(theme_.card);
    rail_ = forme_arrondie(0, 0, largeur_, HAUTEUR, RAYON_RAIL, fond_, eleve, dpr());
    // Cleared first, so that an active key matching no section leaves no stale pill behind.
    pilule_ = {};
    for (int i = 0; i < int(sections_.size()); ++i) {
        if (sections_[i].first != actif_) continue;
        auto [x0, x1] = bornes(i);
        // The pill sits one pixel inside its tab on each side: a tab from 103 to 203 gets a pill
        // starting at 104, 98 wide and 30 high.
        pilule_ = forme_differee({double(int(x0) + 1), double(MARGE)},
                                 {int(x1 - x0) - 2, HAUTEUR - 2 * MARGE, RAYON_ONGLET, eleve, dpr(),
                                  true, x0 + 1, 3, x1 - 1, 33, 6},
                                 carte);
    }
    texte_ = qcouleur(theme_.text);
    discret_ = qcouleur(theme_.muted);
}

void OngletsReglages::peindre(QPainter& p) {
    rail_.peindre(p);
    pilule_.peindre(p);
    for (int i = 0; i < int(sections_.size()); ++i) {
        auto [x0, x1] = bornes(i);
        const auto& [cle, libelle] = sections_[i];
        bool vif = cle == actif_ || (survole_ && *survole_ == cle);
        dessiner_texte(p, {(x0 + x1) / 2, 18}, QString::fromStdString(libelle), police_,
                       vif ? texte_ : discret_);
    }
}

void OngletsReglages::survoler(std::optional<std::string> cle) {
    if (cle == survole_) return; // motion inside one tab costs nothing
    survole_ = std::move(cle);
    redraw();
}

void OngletsReglages::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    int i = onglet_en(e->position());
    // Calling an empty std::function throws, hence the last test.
    if (i >= 0 && sections_[i].first != actif_ && choisir) choisir(sections_[i].first);
}

void OngletsReglages::mouseMoveEvent(QMouseEvent* e) {
    int i = onglet_en(e->position());
    survoler(i >= 0 ? std::optional(sections_[i].first) : std::nullopt);
}

void OngletsReglages::leaveEvent(QEvent*) {
    survoler(std::nullopt);
}

void OngletsReglages::resizeEvent(QResizeEvent*) {
    // An unchanged width needs no new shapes; a zero width is ignored and the last usable one
    // kept.
    if (width() > 0 && width() != largeur_) {
        largeur_ = width();
        redraw();
    }
}

Accessible OngletsReglages::accessible() const {
    Accessible a;
    a.role = QAccessible::PageTabList;
    return a;
}

std::vector<Accessible> OngletsReglages::parties_accessibles() const {
    std::vector<Accessible> parties;
    for (int i = 0; i < int(sections_.size()); ++i) {
        const std::string cle = sections_[i].first;
        auto [x0, x1] = bornes(i);
        Accessible a;
        a.role = QAccessible::PageTab;
        a.nom = QString::fromStdString(sections_[i].second);
        a.choisissable = true;
        a.choisi = cle == actif_;
        a.zone = QRect(QPoint(int(x0), MARGE), QPoint(int(x1), HAUTEUR - MARGE));
        // The key is captured by value because the action outlives this loop turn. The active tab
        // is compared when the press happens, not when the list was built. The captured pointer
        // requires the widget to be alive at that time.
        a.presser = [this, cle] {
            if (cle != actif_ && choisir) choisir(cle);
        };
        parties.push_back(std::move(a));
    }
    return parties;
}

} // namespace veltora
