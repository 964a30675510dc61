// The exercise card of a guided break: its picture, title, the steps with their gauge, what to
// know, another way, the closing quote, the step buttons, and the feedback after "Terminer".
#pragma once

#include "breaks/catalogue.h"
#include "controls/card.h"
#include "themes/teintes.h"

#include <QImage>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

class ImageArrondie;
class Pilule;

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

class CarteExercice : public Card {
  public:
    struct Actions {
        std::function<void()> precedente, suivante;
        std::function<void(const std::string&)> ressenti; // "mieux", "pareil", "moins_bien"
    };
    CarteExercice(QWidget* parent, const Palette& theme, Actions actions);

    // The break's texts and rows, its picture (`chemin` at `cote`, none: no picture), from the
    // first step.
    void montrer_pause(const Pause& pause, const std::optional<std::string>& chemin, int cote);
    // Step `etape` of `pause` (none: no steps); the quote comes with the last one.
    void peindre_etape(const Pause* pause, int etape);
    // After "Terminer": the feedback in place of the steps.
    void montrer_ressenti();
    void apply_theme(const TeintesFenetre& t);
    // Runs when the card's height may have changed.
    std::function<void()> ajuster_hauteur;

    bool etapes_visibles() const { return !zone_etape_->isHidden(); }
    bool ressenti_visible() const { return !ressenti_->isHidden(); }
    // The texts that wrap at the card's text width.
    std::vector<QLabel*> textes_largeur() const;

    ImageArrondie* illustration() const { return illustration_; }
    QLabel* position() const { return position_; }
    QLabel* texte_etape() const { return texte_etape_; }
    QLabel* citation() const { return citation_; }
    QLabel* titre() const { return titre_; }
    QLabel* sous_titre() const { return sous_titre_; }
    Jauge* jauge() const { return jauge_; }
    Pilule* bouton_suivant() const { return suivant_; }
    Pilule* bouton_precedent() const { return precedent_; }
    QWidget* zone_ressenti() const { return ressenti_; }

  private:
    void montrer_illustration(const std::optional<std::string>& chemin, int cote);
    TeintesFenetre teintes_;
    std::string chemin_image_;
    ImageArrondie* illustration_;
    QWidget* cadre_image_;
    QLabel *titre_, *sous_titre_, *position_, *texte_etape_, *securite_, *autrement_, *citation_;
    QWidget *zone_etape_, *navigation_, *ressenti_;
    QLabel* ressenti_titre_;
    Jauge* jauge_;
    Pilule *precedent_, *suivant_;
    std::vector<Pilule*> reponses_;
};

} // namespace veltora
