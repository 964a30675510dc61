// The rhythm pill: a rhythm's name over its work and break minutes.
#pragma once

#include "controls/pilule.h"

#include <QFont>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltora {

// A taller pill showing a rhythm's name over its work and break minutes, each number in its
// phase colour (all in the ink in the "accent" tone).
class PiluleRythme : public Pilule {
  public:
    static constexpr int HAUTEUR = 48;

    PiluleRythme(QWidget* parent, std::string nom, int travail, int pause, bool fourni,
                 std::function<void()> command, const Palette& theme, std::string ton = "neutre");

    // As Pilule's; a (work, break) colour pair, when given, recolours the numbers.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt,
                     std::optional<std::pair<std::string, std::string>> phases = std::nullopt);

    // At most `largeur` wide: a longer name ends in an ellipsis, whole in the tooltip.
    void limiter_largeur(int largeur);

    const std::string& nom() const { return texte_; }
    const QString& nom_affiche() const { return nom_affiche_; }
    int travail() const { return travail_; }
    int pause() const { return pause_; }
    bool fourni() const { return fourni_; }

    // Named by the rhythm, its minutes as description ("25 / 5").
    Accessible accessible() const override;

  protected:
    int largeur_mesuree() const override;
    void calculer() override;
    void peindre(QPainter& p) override;

  private:
    int travail_, pause_;
    bool fourni_;
    std::string couleur_travail_ = "#d0312a";
    std::string couleur_pause_ = "#237e4d";
    QFont police_nom_, police_nombres_;
    int largeur_max_ = 0; // none
    QString nom_affiche_;
    struct Run {
        QString texte;
        double x;
        QColor couleur;
    };
    std::vector<Run> runs_;
};

} // namespace veltora
