// The help card of the "Raccourcis" tab: write to us, the site, the version.
#pragma once

#include "core/identite.h"
#include "window/reglages/carte_reglage.h"

#include <functional>
#include <string>

class QLabel;

namespace veltora {

class Pilule;

// The host name of a web address ("https://www.orniva.fr/x" gives "www.orniva.fr"); the address
// itself when it has none.
std::string hote_site(const std::string& adresse);

class CarteAide : public CarteReglage {
  public:
    // `ouvrir` opens an address with the system's link opener.
    CarteAide(QWidget* parent, const Palette& theme, const std::string& courriel,
              const std::string& site, std::function<void(const std::string&)> ouvrir);
    void apply_theme(const TeintesFenetre& t) override;
    Pilule* courriel() const { return courriel_; }
    Pilule* site() const { return site_; }
    QLabel* version() const { return version_; }

  private:
    QLabel *titre_, *note_, *version_;
    Pilule *courriel_, *site_;
};

} // namespace veltora
