#include "controls/card.h"

#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

namespace veltora {

namespace {

// A hairline across its row, 14 px in from each side.
class Filet : public QWidget {
  public:
    explicit Filet(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }
    void set_couleur(const QColor& c) {
        couleur_ = c;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (width() <= 28) return;
        QPainter p(this);
        p.fillRect(QRect(14, 0, width() - 28, 1), couleur_);
    }

  private:
    QColor couleur_;
};

} // namespace

Card::Card(QWidget* parent, const Palette& theme) : Controle(parent, theme) {
    auto* cadre = new QVBoxLayout(this);
    cadre->setContentsMargins(1, 1, 1, 1);
    cadre->setSpacing(0);
    contenu_ = new QWidget(this);
    cadre->addWidget(contenu_);
    lignes_ = new QVBoxLayout(contenu_);
    lignes_->setContentsMargins(0, 0, 0, 0);
    lignes_->setSpacing(0);
    // Rows stack from the top, as packed rows do, whatever height the card is given.
    lignes_->setAlignment(Qt::AlignTop);
    apply_theme(theme);
}

QWidget* Card::separateur() {
    auto* f = new Filet(contenu_);
    f->set_couleur(qcouleur(theme_.separator));
    lignes_->addWidget(f);
    separateurs_.emplace_back(f);
    return f;
}

QWidget* Card::cale(int hauteur) {
    // See-through: a filled strip would square the card's corners off where it touches them.
    auto* c = new QWidget(contenu_);
    c->setFixedHeight(std::max(0, hauteur));
    lignes_->addWidget(c);
    cales_.emplace_back(c);
    return c;
}

void Card::apply_theme(const Palette& theme, std::optional<std::string>,
                       std::optional<std::string> fond) {
    QPalette pal = contenu_->palette();
    pal.setColor(QPalette::Window, qcouleur(theme.card));
    pal.setColor(QPalette::WindowText, qcouleur(theme.text));
    contenu_->setPalette(pal);
    for (auto& s : separateurs_)
        if (s) static_cast<Filet*>(s.data())->set_couleur(qcouleur(theme.separator));
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void Card::calculer() {
    const std::string& fond = surface(theme_.bg);
    fond_ = qcouleur(fond);
    update();
}

void Card::peindre(QPainter& p) {
    // Painted from its outline each time: a card repaints rarely, and an image of it would hold
    // a card's worth of pixels for every card of every view, shown or not.
    if (width() < 4 || height() < 4) return;
    p.fillRect(rect(), fond_);
    peindre_arrondi(p, width(), height(), RAYON, qcouleur(theme_.card));
}

void Card::resizeEvent(QResizeEvent*) {
    redraw();
}

} // namespace veltora
