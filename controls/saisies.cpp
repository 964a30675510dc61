/*
 * Turns mouse input into state changes and callbacks for four drawn controls. In each, calculer
 * converts state, palette and size into shapes and colours held in members, and peindre draws from
 * them, so a change of state has to end in redraw. The switch and the slider update their own
 * value before reporting it, while the tabs and the step rail only report and wait for the owner
 * to call marquer or set_valeur. The value setters return early when nothing changes, so an owner
 * that echoes a reported value back causes no further work.
 */
#include "controls/saisies.h"

#include "controls/polices.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace veltora {

namespace {

// A rounded shape from the cache at (x, y), or its polygon in the same colour.
Forme arrondi(double x, double y, double w, double h, double rayon, const QColor& fond,
              const QColor& fill, qreal dpr, int segments = 6) {
    // The image sits on whole pixels while the polygon keeps the fractions: x 52.7 and w 38.4 give
    // an image 38 wide at 52, or a polygon from 52.7 to 90.1.
    return poser_forme(
        {double(int(x)), double(int(y))},
        image_arrondie(int(w), int(h), rayon, fond, fill, true, dpr),
        [&] { return points_arrondis(x, y, x + w - 1, y + h - 1, rayon, segments); }, fill);
}

} // namespace

// ---- Switch

Switch::Switch(QWidget* parent, Timers& timers, const Clock& clock, bool etat,
               std::function<void(bool)> cmd, const Palette& theme,
               std::optional<std::string> accent)
    : Controle(parent, theme, accent.value_or("#34c759")), command(std::move(cmd)), etat_(etat),
      position_(etat ? 1 : 0), anim_(timers, clock, DUREE) {
    setFixedSize(L, H);
    setCursor(Qt::ArrowCursor);
    redraw();
}

void Switch::set(bool etat) {
    if (etat == etat_) return;
    etat_ = etat;
    double cible = etat ? 1 : 0;
    // Stopped before either branch, so an earlier slide does not go on writing position_ over the
    // new one.
    anim_.arreter();
    if (reduce_motion_) {
        position_ = cible;
        redraw();
        return;
    }
    // Starting from the current position lets a reversal in mid-slide continue without a jump:
    // from 0.6 towards 0, e = 0.5 gives 0.3.
    double depart = position_;
    // The start and target are copied because the steps run after set has returned; position_ is
    // reached through this.
    anim_.lancer([=, this](double e) {
        position_ = depart + (cible - depart) * e;
        redraw();
    });
}

void Switch::basculer() {
    set(!etat_);
    // etat_ has already flipped here, so the callback receives the new state even while the knob
    // is still sliding.
    if (command) command(etat_);
}

void Switch::apply_theme(const Palette& theme, std::optional<std::string> accent,
                         std::optional<std::string> fond) {
    retenir_theme(theme, std::move(accent), std::move(fond));
}

void Switch::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    // Blended by position_ rather than etat_, so the colour keeps pace with the knob during a
    // slide.
    QColor rail = qcouleur(melange_hex(theme_.elevated, accent_, position_));
    rail_ = poser_forme(
        {1, 1}, image_arrondie(44, 25, 12.5, fond_, rail, true, dpr()),
        [] { return points_arrondis(1, 1, 45, 26, 12.5, 6); }, rail);
    // The knob spans x 3 to 24 when off and 22 to 43 when on, 2 px inside the rail's ends at 1 and
    // 45.
    bouton_ = QRectF(3 + 19 * position_, 3, 21, 21);
}

void Switch::peindre(QPainter& p) {
    rail_.peindre(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(bouton_);
}

void Switch::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) basculer();
}

// ---- Curseur

Curseur::Curseur(QWidget* parent, int mini, int maxi, double valeur, std::function<void(int)> cmd,
                 const Palette& theme, int largeur, double pas)
    : Controle(parent, theme), command(std::move(cmd)), mini_(mini), maxi_(maxi),
      pas_(std::max(1, int(pas))), valeur_(std::max(mini, std::min(maxi, int(valeur)))),
      largeur_(largeur) {
    setFixedHeight(HAUTEUR);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    resize(largeur_, HAUTEUR);
    setCursor(Qt::ArrowCursor);
    redraw();
}

void Curseur::set(double valeur) {
    // The fraction is dropped and the range applied, but the step is not: a slider with step 5 can
    // be set to 42 by its owner.
    int v = std::max(mini_, std::min(maxi_, int(valeur)));
    if (v == valeur_) return;
    valeur_ = v;
    redraw();
}

void Curseur::apply_theme(const Palette& theme, std::optional<std::string> accent,
                          std::optional<std::string> fond) {
    retenir_theme(theme, std::move(accent), std::move(fond));
}

int Curseur::valeur_en(double x) const {
    // At width 200 the track runs from 11 to 189, so x = 100 gives 0.5. The floor of 1 keeps a
    // very narrow widget from dividing by zero or a negative length, and the clamp holds a drag
    // past either end at that end.
    double part = std::clamp((x - x0()) / std::max(1.0, x1() - x0()), 0.0, 1.0);
    // With a range of 0 to 100 and step 5, a part of 0.37 gives 37, then 7.4 steps, rounded to 7,
    // hence 35. The constructor keeps pas_ at 1 or more, so the division below never meets zero.
    double v = mini_ + part * (maxi_ - mini_);
    // Multiples of the step counted from 0, not from the minimum.
    long pas = std::lround(std::nearbyint(v / pas_)) * pas_;
    // The range is applied after the snapping, so an end that is no multiple stays reachable: with
    // a minimum of 7 and step 5, a snapped 5 becomes 7.
    return int(std::max<long>(mini_, std::min<long>(maxi_, pas)));
}

void Curseur::depuis_pointeur(double x) {
    int v = valeur_en(x);
    if (v == valeur_) return;
    // Stored before the callback, so an owner reading valeur() there sees the new value.
    valeur_ = v;
    redraw();
    if (command) command(v);
}

void Curseur::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    double a = x0(), b = x1();
    // The floor of 1 covers a range whose ends are equal, which leaves the knob at the left. For
    // 25 in 0 to 100 at width 200, part is 0.25 and the centre falls at 55.5.
    double part = double(valeur_ - mini_) / std::max(1, maxi_ - mini_);
    cx_ = a + part * (b - a);
    QColor piste = qcouleur(theme_.elevated);
    piste_ = poser_forme(
        {a, 8}, image_arrondie(int(b - a), RAIL, 2, fond_, piste, true, dpr()),
        [&] { return points_arrondis(a, 8, b, 12, 2, 6); }, piste);
    // Left empty until the knob is more than 1 px past the start; peindre then skips the filled
    // part.
    plein_ = cx_ > a + 1 ? points_arrondis(a, 8, cx_, 12, 2, 6) : QPolygonF();
    couleur_accent_ = qcouleur(accent_);
    couleur_carte_ = qcouleur(theme_.card);
    couleur_filet_ = qcouleur(theme_.separator);
}

void Curseur::peindre(QPainter& p) {
    piste_.peindre(p);
    if (!plein_.isEmpty()) {
        p.setPen(QPen(couleur_accent_, 1));
        p.setBrush(couleur_accent_);
        p.drawPolygon(plein_);
    }
    p.setPen(QPen(couleur_filet_, 1));
    p.setBrush(couleur_carte_);
    // With its 1 px outline the rim fills the full height of 20, and the accent disc below shares
    // its centre at y = 10.
    p.drawEllipse(QRectF(cx_ - 9.5, 0.5, 19, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(couleur_accent_);
    p.drawEllipse(QRectF(cx_ - 7, 3, 14, 14));
}

void Curseur::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) depuis_pointeur(e->position().x());
}

void Curseur::mouseMoveEvent(QMouseEvent* e) {
    // Move events carry no single button, so the held ones are tested. Qt keeps sending them to
    // the pressed widget when the pointer leaves it, so a drag carries on outside.
    if (e->buttons() & Qt::LeftButton) depuis_pointeur(e->position().x());
}

void Curseur::resizeEvent(QResizeEvent*) {
    // A layout squeezing the slider to nothing must not lose its width.
    if (width() > 10 && width() != largeur_) {
        largeur_ = width();
        redraw();
    }
}

// ---- OngletsReglages

OngletsReglages::OngletsReglages(QWidget* parent, Sections sections,
                                 std::function<void(const std::string&)> choisir_,
                                 const Palette& theme, int largeur)
    : Controle(parent, theme), choisir(std::move(choisir_)), sections_(std::move(sections)),
      largeur_(largeur), police_(police(FAMILLES_TEXTE(), 12, true)) {
    if (!sections_.empty()) actif_ = sections_.front().first;
    setFixedHeight(HAUTEUR);
    resize(largeur_, HAUTEUR);
    // Hover needs move events with no button held, which Qt sends only with tracking on.
    setMouseTracking(true);
    redraw();
}

std::pair<double, double> OngletsReglages::bornes(int i) const {
    // Fractional widths share the rail evenly: at width 300, four tabs are 73.5 wide and tab 1
    // spans 76.5 to 150. The floor of 1 avoids a division by zero when there are no sections.
    double pitch = double(largeur_ - 2 * MARGE) / std::max<std::size_t>(1, sections_.size());
    double x0 = MARGE + i * pitch;
    return {x0, x0 + pitch};
}

int OngletsReglages::onglet_en(QPointF pt) const {
    if (pt.y() < MARGE || pt.y() > HAUTEUR - MARGE) return -1;
    // Neighbours share a border, and the lower index wins it: x = 76.5 in that example is tab 0.
    for (int i = 0; i < int(sections_.size()); ++i) {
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
    rail_ = arrondi(0, 0, largeur_, HAUTEUR, RAYON_RAIL, fond_, eleve, dpr());
    // Stays empty when actif_ matches no section, so an unknown key given to marquer shows no
    // pill.
    pilule_ = {};
    for (int i = 0; i < int(sections_.size()); ++i) {
        if (sections_[i].first != actif_) continue;
        auto [x0, x1] = bornes(i);
        // The pill is inset by 1 px on each side: a tab from 76.5 to 150 gets an image 71 wide at
        // x = 77. Its backdrop is the rail's colour, not fond_, because its corners lie over the
        // rail.
        pilule_ = poser_forme(
            {double(int(x0) + 1), double(MARGE)},
            image_arrondie(int(x1 - x0) - 2, HAUTEUR - 2 * MARGE, RAYON_ONGLET, eleve, carte, true,
                           dpr()),
            [&] { return points_arrondis(x0 + 1, 3, x1 - 1, 33, RAYON_ONGLET, 6); }, carte);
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
        // Hovering brightens a label only; the pill stays with the active tab.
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
    // The index is tested first because -1 must not reach sections_. actif_ is left alone, so an
    // owner that ignores the call keeps the old tab highlighted.
    if (i >= 0 && sections_[i].first != actif_ && choisir) choisir(sections_[i].first);
}

void OngletsReglages::mouseMoveEvent(QMouseEvent* e) {
    int i = onglet_en(e->position());
    survoler(i >= 0 ? std::optional(sections_[i].first) : std::nullopt);
}

void OngletsReglages::leaveEvent(QEvent*) {
    // No move event follows once the pointer is outside, so the hover has to be dropped here.
    survoler(std::nullopt);
}

void OngletsReglages::resizeEvent(QResizeEvent*) {
    if (width() > 0 && width() != largeur_) {
        // Tab bounds are worked out from largeur_ on demand, so there is no stored layout to
        // rebuild.
        largeur_ = width();
        redraw();
    }
}

// ---- RailRapide

RailRapide::Mesures RailRapide::Mesures::pour(int hauteur) {
    if (hauteur <= 0) return {};
    // Values follow the field order: a height of 30 gives pills 22 high with radius 11, a rail
    // radius of 11 and a margin of 5.
    return {hauteur, hauteur - 8, (hauteur - 8) / 2.0, 11, 5};
}

RailRapide::RailRapide(QWidget* parent, std::vector<int> pas, std::function<void(int)> ajuster_,
                       const Palette& theme, int largeur, int hauteur,
                       std::optional<std::string> fond_rail, double taille_valeur)
    : Controle(parent, theme), ajuster(std::move(ajuster_)), pas_(std::move(pas)),
      largeur_(largeur), m_(Mesures::pour(hauteur)), fond_rail_(std::move(fond_rail)),
      police_pas_(police(FAMILLES_TEXTE(), 11, true)),
      police_valeur_(police(FAMILLES_CHIFFRES(), taille_valeur, true)) {
    setFixedHeight(m_.hauteur);
    resize(largeur_, m_.hauteur);
    setMouseTracking(true);
    disposer();
    redraw();
}

QString RailRapide::libelle_pas(int pas) {
    if (pas < 0) return QChar(0x2212) + QString::number(-static_cast<long long>(pas));
    return QLatin1Char('+') + QString::number(pas);
}

void RailRapide::disposer() {
    boites_.clear();
    int n = int(pas_.size());
    // The first two steps go to the left end; with two or fewer, the right end stays empty.
    int gauche = std::min(2, n);
    double x = m_.marge;
    for (int i = 0; i < gauche; ++i) {
        QString l = libelle_pas(pas_[i]);
        double w = mesure(police_pas_, l) + 18;
        boites_.push_back({pas_[i], l, x, x + w});
        x += w + 2;
    }
    // The others from the right end inward, the last step outermost.
    double fin = largeur_ - m_.marge;
    // At width 300 with margin 6, a last box 38 wide spans 256 to 294, and the one before it in
    // the list ends at 254.
    for (int i = n - 1; i >= gauche; --i) {
        QString l = libelle_pas(pas_[i]);
        double w = mesure(police_pas_, l) + 18;
        boites_.push_back({pas_[i], l, fin - w, fin});
        fin -= w + 2;
    }
}

std::optional<int> RailRapide::pas_en(QPointF pt) const {
    double haut = haut_bande();
    // Only the pill band responds, not the full height: with the default measures it runs from y =
    // 6 to 32.
    if (pt.y() < haut || pt.y() > haut + m_.hauteur_pas) return std::nullopt;
    for (const auto& b : boites_)
        if (b.x0 <= pt.x() && pt.x() <= b.x1) return b.pas;
    return std::nullopt;
}

void RailRapide::set_valeur(const std::string& texte) {
    if (texte == valeur_) return;
    valeur_ = texte;
    redraw();
}

void RailRapide::apply_theme(const Palette& theme, std::optional<std::string>,
                             std::optional<std::string> fond) {
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void RailRapide::calculer() {
    // With no role, or one the palette gives no colour for, bg is passed to surface.
    std::optional<std::string> role = fond_rail_ ? theme_.role(*fond_rail_) : std::nullopt;
    std::string derriere = surface(role.value_or(theme_.bg));
    std::string dedans = fond_rail_ ? theme_.bg : theme_.elevated;
    std::string sous_pas = fond_rail_ ? derriere : theme_.card;
    fond_ = qcouleur(derriere);
    QColor in = qcouleur(dedans);
    rail_ = arrondi(0, 0, largeur_, m_.hauteur, m_.rayon, fond_, in, dpr());
    pilule_ = {};
    for (const auto& b : boites_) {
        // Hover is remembered as a step, not an index, so the box is looked up by its step and the
        // first match gets the pill.
        if (!survole_ || b.pas != *survole_) continue;
        pilule_ = arrondi(b.x0, haut_bande(), b.x1 - b.x0, m_.hauteur_pas, m_.rayon_pas, in,
                          qcouleur(sous_pas), dpr());
        break;
    }
    texte_ = qcouleur(theme_.text);
    discret_ = qcouleur(theme_.muted);
}

void RailRapide::peindre(QPainter& p) {
    rail_.peindre(p);
    pilule_.peindre(p);
    double cy = m_.hauteur / 2.0;
    for (const auto& b : boites_) {
        bool vif = survole_ && b.pas == *survole_;
        dessiner_texte(p, {(b.x0 + b.x1) / 2, cy}, b.libelle, police_pas_, vif ? texte_ : discret_);
    }
    dessiner_texte(p, {largeur_ / 2.0, cy}, QString::fromStdString(valeur_), police_valeur_,
                   texte_);
}

void RailRapide::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A press between the boxes yields no step, and an empty callback is skipped.
    if (auto p = pas_en(e->position()); p && ajuster) ajuster(*p);
}

void RailRapide::mouseMoveEvent(QMouseEvent* e) {
    auto p = pas_en(e->position());
    // Moving within one button, or outside them all, leaves the step unchanged and costs no
    // redraw.
    if (p == survole_) return;
    survole_ = p;
    redraw();
}

void RailRapide::leaveEvent(QEvent*) {
    if (!survole_) return;
    survole_.reset();
    redraw();
}

void RailRapide::resizeEvent(QResizeEvent*) {
    if (width() > 0 && width() != largeur_) {
        largeur_ = width();
        // Must follow the new largeur_, since the right-hand boxes are measured back from it.
        disposer();
        redraw();
    }
}

} // namespace veltora
