// The "Journée de bureau" card of the "Minuteur" tab: its switch and, in office mode, the fields
// of the day's plan.
#pragma once

#include "window/reglages/carte_reglage.h"

#include "core/config.h"
#include "core/seams.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

class QLabel;
class QLineEdit;

namespace veltora {

class Switch;

// The office fields, in grid order: setting, caption, width in characters, and whether the
// number is a duration in seconds (shown as one).
struct ChampBureau {
    std::variant<Cle<std::string>, Cle<long long>> cle;
    const char* legende;
    int largeur;
    bool en_duree = false;
};
const std::array<ChampBureau, 6>& CHAMPS_BUREAU();
const char* nom_champ(const ChampBureau& c);

class CarteBureau : public CarteReglage {
  public:
    // The fields start from the settings; the switch follows its setting whatever changes it.
    CarteBureau(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme,
                Reglages& reglages);
    // The separator and fields, shown in office mode only.
    void montre_bureau(bool on);
    // Fields disabled while a series runs.
    void set_saisie(bool permise);
    void apply_theme(const TeintesFenetre& t) override;
    Switch* interrupteur() const { return switch_; }
    QLineEdit* champ(const std::string& cle) const;
    bool champs_visibles() const;

    std::function<void(bool)> sur_switch;
    std::function<void(const std::string&, const std::string&)> sur_champ;

  private:
    EcoutesReglages ecoutes_;
    QLabel *titre_, *description_, *badge_;
    Switch* switch_;
    QWidget *separateur_, *grille_;
    std::vector<QLabel*> legendes_;
    std::map<std::string, QLineEdit*> champs_;
    Palette theme_;
};

} // namespace veltora
