/*
 * Implements the text pill, its two-line rhythm variant, a card that stacks rows, and a header
 * link with a glyph. The four controls share one pattern: setters update fields and measure or
 * redraw, calculer derives the shape and colours from the current theme, and peindre draws what
 * was stored. Their backgrounds come from one helper that builds a rounded fill. The card differs
 * in taking its size from its layout, where the pills and the link fix their own from their text.
 */
#include "controls/pilules.h"

#include "controls/polices.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace veltora {

namespace {

// Reads the bytes as UTF-8, so labels must be held in that encoding.
QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// A pill-shaped fill over the whole control, rounded by `rayon`, from the shape cache.
Forme pilule_pleine(int w, int h, double rayon, const std::string& fond, const std::string& fill,
                    qreal dpr, int segments = 10, bool cache = true) {
    // One colour serves both the image and the outline, so the two agree. The outline ends at w -
    // 1 and h - 1 because coordinates start at 0: a pill 72 wide runs from 0 to 71.
    QColor c = qcouleur(fill);
    return poser_forme(
        {0, 0}, image_arrondie(w, h, rayon, qcouleur(fond), c, cache, dpr),
        [&] { return points_arrondis(0, 0, w - 1, h - 1, rayon, segments); }, c);
}

// A hairline across its row, 14 px in from each side.
class Filet : public QWidget {
  public:
    // Only the height is fixed; the layout decides the width.
    explicit Filet(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }
    void set_couleur(const QColor& c) {
        couleur_ = c;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        // The two insets take 28 px, so nothing is left to draw at or below that. A row 128 wide
        // gets a line of 100 starting at 14.
        if (width() <= 28) return;
        QPainter p(this);
        p.fillRect(QRect(14, 0, width() - 28, 1), couleur_);
    }

  private:
    QColor couleur_;
};

} // namespace

// ---- Pilule

Pilule::Pilule(QWidget* parent, std::string texte, std::function<void()> cmd, const Palette& theme,
               std::string ton, double taille, int hauteur)
    : Controle(parent, theme), command(std::move(cmd)), texte_(std::move(texte)),
      ton_(std::move(ton)), police_(veltora::police(FAMILLES_TEXTE(), taille)),
      hauteur_(hauteur > 0 ? hauteur : HAUTEUR) {
    setCursor(Qt::ArrowCursor);
    suivre_survol();
    // Inside this constructor the virtual width rule resolves to the version in this class, even
    // when a subclass is being built.
    mesurer();
}

void Pilule::set_texte(const std::string& texte) {
    // An identical label returns before the size is fixed again and a repaint requested.
    if (texte == texte_) return;
    texte_ = texte;
    mesurer();
}

void Pilule::set_ton(const std::string& ton) {
    if (ton == ton_) return;
    ton_ = ton;
    redraw();
}

void Pilule::apply_theme(const Palette& theme, std::optional<std::string> accent,
                         std::optional<std::string> fond) {
    retenir_theme(theme, std::move(accent), std::move(fond));
}

void Pilule::set_police(const QFont& f) {
    police_ = f;
    mesurer();
}

int Pilule::largeur_mesuree() const {
    return std::max(hauteur_, mesure(police_, q(texte_)) + 2 * MARGE);
}

void Pilule::mesurer() {
    largeur_ = largeur_mesuree();
    // Fixing the size stops a layout from stretching the widget away from the width that the shape
    // and the centred text are computed with.
    setFixedSize(largeur_, hauteur_);
    redraw();
}

std::pair<std::string, std::string> Pilule::teintes() const {
    // Returns before the hover mix below, so the accent fill stays the same under the pointer.
    if (ton_ == "accent") return {accent_, encre_sur(accent_)};
    std::pair<std::string, std::string> t = ton_ == "discret"
                                                ? std::pair{theme_.card, theme_.muted}
                                                : std::pair{theme_.elevated, theme_.text};
    // Only the fill moves toward the text colour; the ink keeps its value.
    if (survole_) t.first = melange_hex(t.first, theme_.text, 0.12);
    return t;
}

void Pilule::calculer() {
    auto [fill, ink] = teintes();
    fond_ = qcouleur(surface(theme_.bg));
    forme_ = pilule_pleine(largeur_, hauteur_, hauteur_ / 2.0, surface(theme_.bg), fill, dpr());
    encre_ = qcouleur(ink);
}

void Pilule::peindre(QPainter& p) {
    forme_.peindre(p);
    dessiner_texte(p, {largeur_ / 2.0, hauteur_ / 2.0}, q(texte_), police_, encre_);
}

void Pilule::mousePressEvent(QMouseEvent* e) {
    // An empty std::function throws when called, so a pill without a command must be tested first.
    if (e->button() == Qt::LeftButton && command) command();
}

// ---- PiluleRythme

PiluleRythme::PiluleRythme(QWidget* parent, std::string nom, int travail, int pause, bool fourni,
                           std::function<void()> cmd, const Palette& theme, std::string ton)
    : Pilule(parent, std::move(nom), std::move(cmd), theme, std::move(ton), 11, HAUTEUR),
      travail_(travail), pause_(pause), fourni_(fourni),
      police_nom_(veltora::police(FAMILLES_TEXTE(), 11, true)),
      police_nombres_(veltora::police(FAMILLES_CHIFFRES(), 12, true)) {
    // Needed a second time: the base constructor could not use this class's fonts or its width
    // rule.
    mesurer();
}

void PiluleRythme::apply_theme(const Palette& theme, std::optional<std::string> accent,
                               std::optional<std::string> fond,
                               std::optional<std::pair<std::string, std::string>> phases) {
    if (phases) std::tie(couleur_travail_, couleur_pause_) = *phases;
    Pilule::apply_theme(theme, std::move(accent), std::move(fond));
}

int PiluleRythme::largeur_mesuree() const {
    QString nombres = QStringLiteral("%1 / %2").arg(travail_).arg(pause_);
    // Takes the wider of the two lines plus 16 px on each side: 60 and 45 give 92. Unlike the base
    // rule, it does not raise the result to the height.
    return std::max(mesure(police_nom_, q(texte_)), mesure(police_nombres_, nombres)) + 2 * 16;
}

void PiluleRythme::calculer() {
    auto [fill, ink] = teintes();
    fond_ = qcouleur(surface(theme_.bg));
    // At a height of 48 the cap applies, min(14, 24) = 14, giving rounded corners rather than
    // semicircular ends.
    double rayon = std::min(14.0, hauteur_ / 2.0);
    forme_ = pilule_pleine(largeur_, hauteur_, rayon, surface(theme_.bg), fill, dpr());
    encre_ = qcouleur(ink);
    bool accent = ton_ == "accent";
    const Run modeles[] = {
        {QString::number(travail_), 0, qcouleur(accent ? ink : couleur_travail_)},
        {QStringLiteral(" / "), 0, qcouleur(accent ? ink : theme_.muted)},
        {QString::number(pause_), 0, qcouleur(accent ? ink : couleur_pause_)},
    };
    QString tout;
    for (const auto& r : modeles)
        tout += r.texte;
    // Centres the line as a whole. The loop then gives each run the current x and advances by that
    // run's own width, so pieces in different colours read as one text.
    double x = largeur_ / 2.0 - mesure(police_nombres_, tout) / 2.0;
    // Emptied first, as this method can run many times and would otherwise pile up old runs.
    runs_.clear();
    for (auto r : modeles) {
        r.x = x;
        x += mesure(police_nombres_, r.texte);
        runs_.push_back(r);
    }
}

void PiluleRythme::peindre(QPainter& p) {
    forme_.peindre(p);
    // The name is centred on its point, while the runs below are anchored by their left edge,
    // matching the positions computed in calculer.
    dessiner_texte(p, {largeur_ / 2.0, 15}, q(texte_), police_nom_, encre_);
    for (const auto& r : runs_)
        dessiner_texte(p, {r.x, 33}, r.texte, police_nombres_, r.couleur, Ancre::ouest);
}

// ---- Card

Card::Card(QWidget* parent, const Palette& theme) : Controle(parent, theme) {
    auto* cadre = new QVBoxLayout(this);
    // The one-pixel margin keeps the content widget off the card's outermost pixels, which it
    // would otherwise cover.
    cadre->setContentsMargins(1, 1, 1, 1);
    cadre->setSpacing(0);
    contenu_ = new QWidget(this);
    cadre->addWidget(contenu_);
    lignes_ = new QVBoxLayout(contenu_);
    lignes_->setContentsMargins(0, 0, 0, 0);
    lignes_->setSpacing(0);
    // Rows stack from the top, as packed rows do, whatever height the card is given.
    lignes_->setAlignment(Qt::AlignTop);
    // Has to come after contenu_ is created, because apply_theme reads and replaces that widget's
    // palette.
    apply_theme(theme);
}

QWidget* Card::separateur() {
    auto* f = new Filet(contenu_);
    f->set_couleur(qcouleur(theme_.separator));
    lignes_->addWidget(f);
    // Remembered so that a later theme change can recolour the line; its first colour comes from
    // the theme held now.
    separateurs_.emplace_back(f);
    return f;
}

QWidget* Card::cale(int hauteur) {
    // See-through: a filled strip would square the card's corners off where it touches them.
    auto* c = new QWidget(contenu_);
    // A negative height counts as zero.
    c->setFixedHeight(std::max(0, hauteur));
    lignes_->addWidget(c);
    cales_.emplace_back(c);
    return c;
}

void Card::apply_theme(const Palette& theme, std::optional<std::string>,
                       std::optional<std::string> fond) {
    // Starts from the current palette, so roles other than the two set here keep their colours.
    // The values come from the parameter because the stored theme is replaced only at the end.
    QPalette pal = contenu_->palette();
    pal.setColor(QPalette::Window, qcouleur(theme.card));
    pal.setColor(QPalette::WindowText, qcouleur(theme.text));
    contenu_->setPalette(pal);
    // Null entries are skipped. The cast relies on separateur() storing Filet objects in this
    // list, so another widget type must not be added to it.
    for (auto& s : separateurs_)
        if (s) static_cast<Filet*>(s.data())->set_couleur(qcouleur(theme.separator));
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void Card::calculer() {
    const std::string& fond = surface(theme_.bg);
    fond_ = qcouleur(fond);
    // A card not yet laid out, or squeezed below 4 px either way, gets an empty shape instead of a
    // degenerate rounded one.
    if (width() < 4 || height() < 4) {
        forme_ = {};
        return;
    }
    // The size follows the layout: the sizes passed through must not fill the shape cache.
    forme_ = pilule_pleine(width(), height(), RAYON, fond, theme_.card, dpr(), 6, false);
}

void Card::peindre(QPainter& p) {
    forme_.peindre(p);
}

void Card::resizeEvent(QResizeEvent*) {
    // The background is built for one exact size, so a new size needs a new shape.
    redraw();
}

// ---- LienEntete

void dessiner_glyphe_lien(QPainter& p, const std::string& nom, double cx, double cy,
                          const QColor& couleur) {
    p.save();
    p.setBrush(Qt::NoBrush);
    if (nom == "roue") {
        p.setPen(QPen(couleur, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawEllipse(QPointF(cx, cy), 2.6, 2.6);
        p.setPen(QPen(couleur, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Six teeth, 60 degrees apart, start outside the hub of radius 2.6. Since y points down,
        // increasing k goes round clockwise on screen.
        for (int k = 0; k < 6; ++k) {
            double a = k * 60 * std::numbers::pi / 180;
            QPointF u(std::cos(a), std::sin(a));
            p.drawLine(QPointF(cx, cy) + 3.7 * u, QPointF(cx, cy) + 6.4 * u);
        }
    } else if (nom == "maison") {
        p.setPen(QPen(couleur, 1.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        // An open line from eave to peak to eave; the walls and floor are separate strokes below
        // it, drawn with the same pen.
        p.drawPolyline(
            QPolygonF({QPointF(cx - 6.5, cy), QPointF(cx, cy - 6), QPointF(cx + 6.5, cy)}));
        p.drawLine(QPointF(cx - 4.6, cy - 0.6), QPointF(cx - 4.6, cy + 6));
        p.drawLine(QPointF(cx + 4.6, cy - 0.6), QPointF(cx + 4.6, cy + 6));
        p.drawLine(QPointF(cx - 4.6, cy + 6), QPointF(cx + 4.6, cy + 6));
    }
    p.restore();
}

LienEntete::LienEntete(QWidget* parent, std::string texte, std::string icone,
                       std::function<void()> cmd, const Palette& theme)
    : Controle(parent, theme), command(std::move(cmd)), texte_(std::move(texte)),
      icone_(std::move(icone)), police_(police(FAMILLES_TEXTE(), 11, true)) {
    setCursor(Qt::PointingHandCursor);
    suivre_survol();
    mesurer();
}

void LienEntete::set_texte(const std::string& texte, std::optional<std::string> icone) {
    texte_ = texte;
    // Without a new icon the current one stays, so a caller can change the label alone.
    if (icone) icone_ = *icone;
    mesurer();
}

void LienEntete::apply_theme(const Palette& theme, std::optional<std::string> accent,
                             std::optional<std::string> fond) {
    // Unlike a pill, the link keeps its surface when none is given.
    retenir_theme(theme, std::move(accent), fond ? std::move(fond) : fond_donne_);
}

void LienEntete::mesurer() {
    // The text starts after MARGE + ECART_ICONE, the room kept for the glyph, which leaves one
    // MARGE free on its right.
    largeur_ = mesure(police_, q(texte_)) + 2 * MARGE + ECART_ICONE;
    setFixedSize(largeur_, HAUTEUR);
    redraw();
}

void LienEntete::calculer() {
    // Hover tints the card colour with 8 % of the accent; the ink below is the accent itself in
    // both states.
    std::string fill = survole_ ? melange_hex(theme_.card, accent_, 0.08) : theme_.card;
    fond_ = qcouleur(surface(theme_.bg));
    forme_ = pilule_pleine(largeur_, HAUTEUR, 13, surface(theme_.bg), fill, dpr());
    encre_ = qcouleur(accent_);
}

void LienEntete::peindre(QPainter& p) {
    forme_.peindre(p);
    // The gear reaches 6.4 px from its centre plus half its 1.5 px pen, so centring it at x = 13
    // leaves nearly 6 px to the left edge.
    dessiner_glyphe_lien(p, icone_, 13, 13, encre_);
    dessiner_texte(p, {double(MARGE + ECART_ICONE), 13}, q(texte_), police_, encre_, Ancre::ouest);
}

void LienEntete::mousePressEvent(QMouseEvent* e) {
    // Acts on the press itself, without waiting for the release, and does nothing when no command
    // was given.
    if (e->button() == Qt::LeftButton && command) command();
}

} // namespace veltora
