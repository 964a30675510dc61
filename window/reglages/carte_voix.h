// The voice card of the "Alertes" tab: the chosen voice, stepped through the installed French
// voices with a click, and a button to hear it.
#pragma once

#include "themes/teintes.h"
#include "window/reglages/carte_reglage.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

class Pilule;

inline constexpr const char* PHRASE_ESSAI_VOIX = "Pause terminée, on reprend en douceur";
inline constexpr const char* VOIX_SYSTEME = "Voix du système";

// The voice after `actuelle` in `liste` (system voice first), wrapping round; a voice missing from
// the list counts as the first entry. Nothing to step through: `actuelle` unchanged.
std::string voix_apres(const std::vector<std::string>& liste, const std::string& actuelle);
// The note under the row for `n` French voices.
std::string note_voix(std::size_t n);

class CarteVoix : public CarteReglage {
  public:
    CarteVoix(QWidget* parent, const Palette& theme, std::function<void()> voix_suivante,
              std::function<void()> essayer_voix);
    // Just before the card first shows: asking the system for its voices can take a while, so it
    // is not done at start for a card that may never be seen.
    std::function<void()> avant_affichage;
    // The chosen voice ("" for the system's) and the number of French voices.
    void refresh_voix(const std::string& voix, std::size_t n);
    void apply_theme(const TeintesFenetre& t) override;

    Pilule* nom() const { return nom_; }
    Pilule* ecouter() const { return ecouter_; }
    QLabel* note() const { return note_; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QWidget* rangee_;
    QLabel *libelle_, *note_;
    Pilule *nom_, *ecouter_;
};

} // namespace veltora
