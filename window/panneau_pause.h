// The guided break on screen: the check-in question, the exercise card, and under the card the
// source, the tip and the action row. It stands in the home view in place of the timer columns
// while a break runs; the break state decides, this only shows.
#pragma once

#include "breaks/etat_pause.h"
#include "themes/teintes.h"
#include "window/pause/carte_exercice.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace veltora {

class ActionsPause;
class Card;
class ImageArrondie;
class Pilule;
class QuestionPause;
class VueAccueil;

class PanneauPause : public QWidget, public VuePause {
  public:
    PanneauPause(VueAccueil* accueil, EtatPause& etat, std::string ressources,
                 const Palette& theme);

    // VuePause
    bool panneau_visible() const override { return visible_; }
    bool ressenti_visible() const override;
    void ouvrir_panneau() override;
    void montrer_etats() override;
    void etat_repondu(const std::string& cle) override;
    void montrer_pause(const Pause& pause, const std::optional<Conseil>& conseil) override;
    void montrer_etape(int etape) override;
    void montrer_ressenti() override;
    void fermer_panneau_pause() override;

    // "Passer dans %d s" while the strict delay runs, then "Passer".
    void maj_bouton_passer();
    void apply_theme(const TeintesFenetre& t);
    int largeur_texte_pause() const;
    void ajuster_largeur_texte_pause();

    // What the window does around the panel.
    std::function<void()> ajuster_hauteur, forcer_repeinture, show_main, maj_entete;
    // Puts the home view's blocks and note in their order for the mode, after a break.
    std::function<void()> masquer_reglages;
    std::function<void(std::function<void()>)> plus_tard; // runs once the layout settled
    std::function<std::optional<int>()> hauteur_ecran;

    // Read by the tests and the header.
    bool question_visible() const;
    int pause_index() const { return etat_.etape; }
    Card* carte() const;
    QWidget* zone_etats() const;
    QLabel* position() const;
    QLabel* texte_etape() const;
    QLabel* citation() const;
    QLabel* sous_titre_etats() const;
    QLabel* conseil_texte() const { return conseil_texte_; }
    QLabel* titre() const;
    QLabel* sous_titre() const;
    Jauge* jauge() const;
    ImageArrondie* illustration() const;
    Pilule* bouton_passer() const;
    Pilule* bouton_suivant() const;
    Pilule* bouton_precedent() const;
    QWidget* ligne_actions() const;
    QWidget* zone_ressenti() const;

  private:
    void construire_dessous(const Palette& theme);
    std::vector<QLabel*> labels_largeur() const;
    void largeur_conseil(int w);

    VueAccueil* accueil_;
    EtatPause& etat_;
    std::string ressources_;
    bool visible_ = false;
    TeintesFenetre teintes_;
    QVBoxLayout* pile_;
    QuestionPause* question_;
    CarteExercice* carte_;
    QLabel* source_;
    QWidget* conseil_zone_;
    QLabel *conseil_titre_, *conseil_texte_, *conseil_geste_;
    ActionsPause* actions_;
};

} // namespace veltora
