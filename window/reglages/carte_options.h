// The three switch cards of the "Alertes" tab, each from its group of the table.
#pragma once

#include "window/reglages/carte_reglage.h"

#include "core/config.h"
#include "core/seams.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

class Switch;

struct OptionAlerte {
    // None for the one row that is not a setting: its switch shows and sets the system's own
    // autostart entry.
    std::optional<Cle<bool>> cle;
    const char* titre;
    const char* detail;
};
struct GroupeAlertes {
    const char* titre;
    std::vector<OptionAlerte> options;
};
const std::vector<GroupeAlertes>& GROUPES_ALERTES();

class CarteOptions : public CarteReglage {
  public:
    // Each switch starts from its setting and follows it whatever changes it; `flip` hears the
    // user's flips.
    CarteOptions(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme,
                 Reglages& reglages, const GroupeAlertes& groupe,
                 std::function<void(Cle<bool>, bool)> flip);
    // The switches of settings, by key name.
    const std::map<std::string, Switch*>& switches() const { return switches_; }
    // The autostart row's, when the group has it.
    Switch* demarrage_session() const { return demarrage_; }
    void apply_theme(const TeintesFenetre& t) override;

  private:
    EcoutesReglages ecoutes_;
    QLabel* titre_;
    std::vector<QLabel*> titres_, details_;
    std::map<std::string, Switch*> switches_;
    Switch* demarrage_ = nullptr;
};

} // namespace veltora
