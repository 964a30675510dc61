// The home view: the columns frame (phase, ring and legend on the left; round buttons on the
// right) and the long-break note under it.
//
// Places kept for the regions other features fill, all empty for now: the welcome card above
// the columns (index 0 of the view's layout), the intention reminder at the end of the left
// column, the intention zone at the top of the right column (index 1, after the width spacer)
// and the mode's blocks (rhythms, quick adjustment, office row and banner) after the buttons.
#pragma once

#include "core/seams.h"
#include "themes/teintes.h"

#include <QWidget>
#include <array>
#include <functional>
#include <string>

class QLabel;
class QVBoxLayout;

namespace veltora {

class Anneau;
class BoutonsMinuteur;
class Pastille;

class VueAccueil : public QWidget {
  public:
    VueAccueil(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme);

    void set_phase(const QString& libelle);
    void set_note(const QString& texte);
    void apply_theme(const TeintesFenetre& t);

    Anneau* anneau() const { return anneau_; }
    BoutonsMinuteur* boutons() const { return boutons_; }
    QLabel* phase() const { return phase_; }
    Pastille* point_phase() const { return point_phase_; }
    QLabel* note() const { return note_; }
    QWidget* colonnes() const { return colonnes_; }
    QWidget* colonne_gauche() const { return gauche_; }
    QWidget* colonne_droite() const { return droite_; }
    QVBoxLayout* pile_gauche() const { return pile_gauche_; }
    QVBoxLayout* pile_droite() const { return pile_droite_; }
    QWidget* legende() const { return legende_; }

    // In reading order: work, short, long, dej.
    static constexpr std::array<const char*, 4> PHASES_LEGENDE = {"work", "short", "long", "dej"};

  private:
    QWidget* ligne_phase(const Palette& theme);
    QWidget* construire_legende(const Palette& theme);

    QWidget *colonnes_, *gauche_, *droite_, *legende_;
    QVBoxLayout *pile_gauche_, *pile_droite_;
    Pastille* point_phase_;
    QLabel* phase_;
    Anneau* anneau_;
    BoutonsMinuteur* boutons_;
    QLabel* note_;
    std::array<Pastille*, 4> points_legende_{};
    std::array<QLabel*, 4> libelles_legende_{};
};

} // namespace veltora
