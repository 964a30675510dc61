// The guided break on screen: the check-in question, the break card with its picture and steps,
// the feedback row, and under the card the source, the tip and the action row. It stands in the
// home view in place of the timer columns while a break runs; the break state decides, this only
// shows.
#pragma once

#include "breaks/etat_pause.h"
#include "themes/teintes.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace veltora {

class Card;
class CaseEtat;
class ImageArrondie;
class Pilule;
class VueAccueil;

inline constexpr int LARGEUR_BARRETTE = 18;
inline constexpr int ECART_BARRETTE = 4;
inline constexpr int LARGEUR_ILLUSTRATION = 200;
inline constexpr int LARGEUR_ILLUSTRATION_ETROITE = 150;
inline constexpr int HAUTEUR_ECRAN_CONFORTABLE = 1200;

// "Mobilité - environ 2 min": the category with a capital, the minutes rounded half to even,
// never below one.
std::string sous_titre_pause(const Pause& pause);
// Width of the step gauge for n steps.
int largeur_jauge(int n);
// Side of the picture for a screen of that height (none: unknown, taken as 900).
int largeur_illustration(std::optional<int> hauteur_ecran);
// The picture at `cote` x `cote` on screen, its transparency laid over `fond`, with `ratio`
// device pixels to a pixel so that a dense screen gets the source's detail; a null image when
// the file cannot be read.
QImage preparer_illustration(const std::string& chemin, int cote, const std::string& fond,
                             double ratio = 1.0);

// The step gauge: one short bar per step, the done ones in the accent.
class Jauge : public QWidget {
  public:
    explicit Jauge(QWidget* parent);
    void dessiner(int n, int index, const std::string& accent, const std::string& eteinte,
                  const std::string& fond);
    int allumees() const { return index_ + 1; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    int n_ = 0, index_ = 0;
    QColor accent_, eteinte_, fond_;
};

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
    void montrer_ressenti() override;
    void fermer_panneau_pause() override;

    void etape_suivante();
    void etape_precedente();
    // "Passer dans %d s" while the strict delay runs, then "Passer".
    void maj_bouton_passer();
    void apply_theme(const TeintesFenetre& t);

    int largeur_texte_pause() const;
    void ajuster_largeur_texte_pause();

    // What the window does around the panel.
    std::function<void()> ajuster_hauteur, forcer_repeinture, show_main, maj_entete;
    // Puts the home view's blocks and note back in their order for the mode, after a break.
    std::function<void()> masquer_reglages;
    std::function<void(std::function<void()>)> plus_tard; // runs once the layout settled
    std::function<std::optional<int>()> hauteur_ecran;

    // Read by the tests and the header.
    bool question_visible() const;
    int pause_index() const { return index_; }
    Card* carte() const { return carte_; }
    QWidget* zone_etats() const { return etat_zone_; }
    QLabel* position() const { return position_; }
    QLabel* texte_etape() const { return texte_etape_; }
    QLabel* citation() const { return citation_; }
    QLabel* sous_titre_etats() const { return etat_sous_titre_; }
    QLabel* conseil_texte() const { return conseil_texte_; }
    QLabel* titre() const { return titre_; }
    QLabel* sous_titre() const { return sous_titre_; }
    Jauge* jauge() const { return jauge_; }
    ImageArrondie* illustration() const { return illustration_; }
    Pilule* bouton_passer() const { return passer_; }
    Pilule* bouton_suivant() const { return suivant_; }
    Pilule* bouton_precedent() const { return precedent_; }
    QWidget* ligne_actions() const { return actions_; }
    QWidget* zone_ressenti() const { return ressenti_; }

  private:
    void construire_etats(const Palette& theme);
    void construire_carte(const Palette& theme);
    void construire_dessous(const Palette& theme);
    void peindre_etape();
    void montrer_illustration(const Pause& pause);
    std::vector<QLabel*> labels_largeur() const;
    void largeur_conseil(int w);

    VueAccueil* accueil_;
    EtatPause& etat_;
    std::string ressources_;
    bool visible_ = false;
    bool note_cachee_ = false;
    int index_ = 0;
    std::string chemin_image_;
    TeintesFenetre teintes_;

    QVBoxLayout* pile_;
    QWidget* etat_zone_;
    QLabel *etat_titre_, *etat_sous_titre_;
    std::vector<CaseEtat*> cases_;
    Card* carte_;
    ImageArrondie* illustration_;
    QWidget* cadre_image_;
    QLabel *titre_, *sous_titre_, *position_, *texte_etape_, *securite_, *autrement_, *citation_;
    QWidget *zone_etape_, *navigation_, *ressenti_;
    QLabel* ressenti_titre_;
    Jauge* jauge_;
    Pilule *precedent_, *suivant_;
    std::vector<Pilule*> reponses_;
    QLabel *source_, *conseil_titre_, *conseil_texte_, *conseil_geste_;
    QWidget *conseil_zone_, *actions_;
    Pilule *terminer_, *reporter_, *passer_, *autre_;
};

} // namespace veltora
