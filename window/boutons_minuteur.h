// The three round buttons of the timer (reset, start, skip), each over its caption. The cells sit
// on the row's bottom so that the captions share one baseline although the buttons differ in size.
#pragma once

#include "controls/circle_button.h"
#include "core/seams.h"
#include "themes/teintes.h"

#include <QWidget>
#include <functional>
#include <string>

class QLabel;

namespace veltora {

class BoutonsMinuteur : public QWidget {
  public:
    static constexpr int DIAMETRE_PRINCIPAL = 60;
    static constexpr int DIAMETRE_SECONDAIRE = 44;

    BoutonsMinuteur(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme);

    // The start button's pictogram and caption, as the engine's state wants them.
    void set_bouton_principal(const std::string& glyphe, const std::string& libelle);
    void apply_theme(const TeintesFenetre& t);

    CircleButton* reset() const { return reset_; }
    CircleButton* demarrer() const { return demarrer_; }
    CircleButton* passer() const { return passer_; }
    QLabel* legende_reset() const { return legende_reset_; }
    QLabel* legende_demarrer() const { return legende_demarrer_; }
    QLabel* legende_passer() const { return legende_passer_; }

    std::function<void()> sur_reset, sur_toggle, sur_skip;

  private:
    CircleButton* cellule(Timers& timers, const Clock& clock, const Palette& theme,
                          const char* glyphe, const QString& legende, bool primary, int diametre,
                          std::function<void()> action, QLabel*& sa_legende);

    CircleButton *reset_, *demarrer_, *passer_;
    QLabel *legende_reset_, *legende_demarrer_, *legende_passer_;
};

} // namespace veltora
