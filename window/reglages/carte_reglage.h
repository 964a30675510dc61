// What every settings card shares: one way to take the window's colours, the rows it inks with
// itself, and the small pieces the cards build their rows from.
#pragma once

#include "controls/card.h"
#include "core/config.h"
#include "themes/teintes.h"

#include <QWidget>
#include <functional>
#include <vector>

class QFont;
class QHBoxLayout;
class QLabel;
class QLineEdit;

namespace veltora {

class CarteReglage : public Card {
  public:
    CarteReglage(QWidget* parent, const Palette& theme) : Card(parent, theme) {}
    // The settings view calls it on each of its cards whenever the theme or the phase changes.
    virtual void apply_theme(const TeintesFenetre& t) = 0;

  protected:
    // A row that takes the card's fill and ink at each theme, added under the others.
    void ajouter_rangee(QWidget* rangee);
    // The same for a part of a row.
    void suivre_fond(QWidget* w) { rangees_.push_back(w); }
    // The card's background and its rows; the texts on them are each card's own.
    void teindre_fond(const Palette& p);

  private:
    std::vector<QWidget*> rangees_;
};

// The settings a card follows, each listener forgotten with the card.
class EcoutesReglages {
  public:
    explicit EcoutesReglages(Reglages& reglages) : reglages_(reglages) {}
    ~EcoutesReglages() {
        for (std::size_t id : ids_)
            reglages_.oublier(id);
    }
    EcoutesReglages(const EcoutesReglages&) = delete;
    EcoutesReglages& operator=(const EcoutesReglages&) = delete;
    template <class T> void ecouter(Cle<T> cle, std::function<void(const T&)> f) {
        ids_.push_back(reglages_.ecouter(cle, std::move(f)));
    }

  private:
    Reglages& reglages_;
    std::vector<std::size_t> ids_;
};

// A row whose every part (texts included) answers a press with one action.
class LigneCliquable : public QWidget {
  public:
    explicit LigneCliquable(QWidget* parent) : QWidget(parent) {}
    std::function<void()> sur_clic;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
};

// A horizontal layout on `w` with those margins and no spacing.
QHBoxLayout* rangee_horizontale(QWidget* w, int gauche, int haut, int droite, int bas);
// A label that paints no fill of its own.
QLabel* texte_libre(QWidget* parent, const char* texte, double taille, bool gras = false);
// A row 20 px in from each side with that space above and below; `l` receives its layout.
QWidget* rangee_texte(QWidget* parent, QHBoxLayout*& l, int haut, int bas);
// A text that wraps at 520 px, in a width of its own.
QLabel* texte_large(QWidget* parent, const QString& t, double taille);
// A title over a short note, 14 px in, as the help cards open.
QWidget* entete_carte(QWidget* parent, QLabel*& titre, QLabel*& note, const QString& t,
                      const QString& n);
// A frameless field `caracteres` wide, and its colours (dimmed when not editable).
QLineEdit* champ_plat(QWidget* parent, const QFont& f, int caracteres);
void teindre_champ(QLineEdit* e, const Palette& p, bool actif = true);

} // namespace veltora
