// The home view: the columns frame (phase, ring and legend on the left; round buttons on the
// right) and the long-break note under it.
//
// The welcome card, which another feature fills, goes above the columns (index 0 of the view's
// layout). The right column holds the intention zone, the round buttons and the mode's blocks
// (rhythms, quick adjustment, office row and banner); the intention reminder ends the left one.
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
class BandeauBureau;
class BoutonsMinuteur;
class LigneBureau;
class Pastille;
class ZoneIntention;
class ZoneRapide;
class ZoneRythmes;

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

    ZoneIntention* intention() const { return intention_; }
    QLabel* rappel() const { return rappel_; }
    ZoneRythmes* rythmes() const { return rythmes_; }
    ZoneRapide* rapide() const { return rapide_; }
    LigneBureau* ligne_bureau() const { return ligne_bureau_; }
    BandeauBureau* bandeau() const { return bandeau_; }

    // A break panel takes the columns' place, the note under them going with them; then gives
    // it back, the note as it was.
    void ceder_colonnes();
    void reprendre_colonnes();
    // Puts the column's blocks back in their order for the mode; the note hides in office mode.
    void refresh_bandeau_bureau(bool bureau);
    // The intention repeated under the legend, or hidden when there is none.
    void refresh_rappel_intention();
    bool rappel_visible() const;
    // After the colours changed (the chips are rebuilt from the settings by the application).
    std::function<void(const TeintesFenetre&)> apres_theme;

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
    ZoneIntention* intention_;
    QLabel* rappel_;
    ZoneRythmes* rythmes_;
    ZoneRapide* rapide_;
    LigneBureau* ligne_bureau_;
    BandeauBureau* bandeau_;
    QWidget* blocs_;
    QVBoxLayout* pile_blocs_;
    bool note_cachee_ = false;
    std::array<Pastille*, 4> points_legende_{};
    std::array<QLabel*, 4> libelles_legende_{};
};

} // namespace veltora
