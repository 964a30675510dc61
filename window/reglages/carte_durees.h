// The "Durées" card of the "Minuteur" tab: a rail per length of the cycle.
#pragma once

#include "window/reglages/carte_reglage.h"

#include "core/fichiers.h"

#include <array>
#include <functional>
#include <string>

class QLabel;

namespace veltora {

class RailRapide;

class CarteDurees : public CarteReglage {
  public:
    CarteDurees(QWidget* parent, const Palette& theme,
                std::function<void(const std::string&, int)> ajuster);
    // Values from the settings; captions muted while locked.
    void rafraichir(const Json& cfg, bool verrou);
    void apply_theme(const TeintesFenetre& t) override;
    RailRapide* rail(std::size_t i) const { return rails_[i]; }
    QLabel* libelle(std::size_t i) const { return libelles_[i]; }

  private:
    QLabel* titre_;
    std::array<QLabel*, 4> libelles_{};
    std::array<RailRapide*, 4> rails_{};
    Palette theme_;
    bool verrou_ = false;
};

} // namespace veltora
