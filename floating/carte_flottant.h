// The settings card of the floating timer: find it, its size, opacity, shape, typeface and
// colour. Every choice lands in the settings; the application applies them to the timer.
#pragma once

#include "core/config.h"
#include "themes/couleurs.h"

#include <QWidget>
#include <functional>
#include <map>
#include <string>

class QLabel;

namespace veltora {

class Card;
class Curseur;
class Nuancier;
class Pilule;

class CarteFlottant final : public QWidget {
  public:
    struct Actions {
        std::function<void()> ramener;
        std::function<void()> basculer_theme;
        // The colour of the current phase, the card's accent.
        std::function<std::string()> accent;
    };
    CarteFlottant(QWidget* parent, Reglages& reglages, Actions actions, const Palette& theme);

    // A slider moved: stores the whole number unless it is already stored.
    void on_overlay_reglage(Cle<long long> cle, double valeur);
    void on_overlay_forme(const std::string& cle);
    void on_overlay_police(const std::string& cle);
    void on_overlay_couleur(const std::string& choix);
    void apply_theme(const Palette& theme);
    void marquer_forme_overlay();
    void marquer_police_overlay();
    void marquer_couleur_overlay();

    Pilule* forme(const std::string& cle) const { return formes_.at(cle); }
    Pilule* police(const std::string& cle) const { return polices_.at(cle); }
    Pilule* suivre_phase() const { return suivre_phase_; }
    Nuancier* nuancier() const { return nuancier_; }
    Curseur* curseur(const std::string& cle) const { return curseurs_.at(cle).curseur; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    struct RangeeCurseur {
        QLabel* titre;
        QLabel* valeur;
        Curseur* curseur;
    };
    void marquer(Pilule* p, bool choisi, const char* autre);

    Reglages& reglages_;
    Actions actions_;
    Palette theme_;
    Card* carte_;
    QLabel* titre_;
    QLabel* sous_titre_;
    std::vector<QLabel*> libelles_;
    Pilule* ramener_;
    Pilule* theme_pilule_;
    std::map<std::string, RangeeCurseur> curseurs_;
    std::map<std::string, Pilule*> formes_;
    std::map<std::string, Pilule*> polices_;
    bool apercus_poses_ = false;
    Nuancier* nuancier_;
    Pilule* suivre_phase_;
};

} // namespace veltora
