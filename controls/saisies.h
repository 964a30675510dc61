// The drawn input controls: the sliding switch, the slider with a round knob, the settings tabs in
// a hollow rail, and the quick-adjust rail (-5 -1 value +1 +5).
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <QFont>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltora {

// A knob sliding along a rounded rail, 46 x 27, on a card. The rail fades from `elevated` (off) to
// the accent (on) as the knob moves; the knob slides over DUREE in 16 ms steps, or jumps with
// reduced motion. A press flips the state and calls `command` with the new one.
class Switch : public Controle {
  public:
    static constexpr int L = 46;
    static constexpr int H = 27;
    static constexpr double DUREE = 0.16;

    // Accent "#34c759" when none is given.
    Switch(QWidget* parent, Timers& timers, const Clock& clock, bool etat,
           std::function<void(bool)> command, const Palette& theme,
           std::optional<std::string> accent = std::nullopt);

    // Shows another state without calling `command`; nothing when unchanged.
    void set(bool etat);
    // What a press does: `set` the opposite state, then `command`. Owners bind their row's labels
    // to it so the whole row toggles.
    void basculer();
    // Accent replaced only when given; the surface is `fond`, or the palette's card.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);
    void set_reduce_motion(bool oui) { reduce_motion_ = oui; }

    bool etat() const { return etat_; }
    double position() const { return position_; }
    bool anime() const { return anim_.en_cours(); }

    std::function<void(bool)> command;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;

  private:
    bool reduce_motion_ = false;
    bool etat_;
    double position_;
    Transition anim_;
    Forme rail_;
    QRectF bouton_;
};

// A thin rail with a round knob, HAUTEUR high. The pointer (press or drag) sets the value, snapped
// to multiples of `pas` counted from 0 and kept within the range; `command` is called once per
// distinct value. A layout width above 10 px becomes its width; a smaller one is ignored.
class Curseur : public Controle {
  public:
    static constexpr int HAUTEUR = 20;
    static constexpr int RAIL = 4;
    static constexpr int BILLE = 10;

    Curseur(QWidget* parent, int mini, int maxi, double valeur, std::function<void(int)> command,
            const Palette& theme, int largeur = 200, double pas = 1);

    // Whole number within the range; repaints if it changed; never calls `command`.
    void set(double valeur);
    // Accent (the palette's text at first) replaced when given; surface `fond`, or card.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

    // The value a pointer at x would give.
    int valeur_en(double x) const;
    int valeur() const { return valeur_; }
    int pas() const { return pas_; }
    int largeur() const { return largeur_; }
    QSize sizeHint() const override { return {largeur_, HAUTEUR}; }

    std::function<void(int)> command;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void depuis_pointeur(double x);
    double x0() const { return BILLE + 1; }
    double x1() const { return largeur_ - (BILLE + 1); }

    int mini_, maxi_, pas_, valeur_;
    int largeur_;
    Forme piste_;
    QPolygonF plein_;
    double cx_ = 0;
    QColor couleur_accent_, couleur_carte_, couleur_filet_;
};

// The settings sections as equal tabs in a hollow rail; only the active tab carries a pill.
// Pressing another tab calls `choisir` with its key; the highlight moves only when the owner
// calls `marquer`. The width follows the widget's.
class OngletsReglages : public Controle {
  public:
    static constexpr int HAUTEUR = 36;
    static constexpr int MARGE = 3;
    static constexpr int RAYON_RAIL = 12;
    static constexpr int RAYON_ONGLET = 9;
    using Sections = std::vector<std::pair<std::string, std::string>>; // key, label

    OngletsReglages(QWidget* parent, Sections sections,
                    std::function<void(const std::string&)> choisir, const Palette& theme,
                    int largeur);

    // Makes that tab the active one; repaints if it changed.
    void marquer(const std::string& cle);
    // Surface `fond`, or the palette's card; no accent.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

    // Index of the tab under a point (borders included), or -1.
    int onglet_en(QPointF pt) const;
    std::pair<double, double> bornes(int i) const;
    const std::string& actif() const { return actif_; }
    const std::optional<std::string>& survole() const { return survole_; }
    QSize sizeHint() const override { return {largeur_, HAUTEUR}; }

    std::function<void(const std::string&)> choisir;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void survoler(std::optional<std::string> cle);

    Sections sections_;
    int largeur_;
    std::string actif_;
    std::optional<std::string> survole_;
    QFont police_;
    Forme rail_, pilule_;
    QColor texte_, discret_;
};

// A rail with two step buttons at each end and a value in the middle. Step labels use the true
// minus sign. A press on a step button calls `ajuster` with its step; the owner answers with
// `set_valeur`. With a surface role ("card"...) the rail is cut hollow into that surface.
class RailRapide : public Controle {
  public:
    struct Mesures {
        int hauteur = 38;                 // rail height
        int hauteur_pas = 26;             // height of a step button's pill
        double rayon_pas = 13;            // its radius
        double rayon = 12;                // rail radius
        int marge = 6;                    // from the rail's ends to the outer buttons
        static Mesures pour(int hauteur); // 0 gives the defaults
    };
    struct Boite {
        int pas;
        QString libelle;
        double x0, x1;
    };

    // `hauteur` 0 keeps the default 38; `fond_rail` is a palette role or nothing for the window.
    RailRapide(QWidget* parent, std::vector<int> pas, std::function<void(int)> ajuster,
               const Palette& theme, int largeur, int hauteur = 0,
               std::optional<std::string> fond_rail = std::nullopt, double taille_valeur = 13);

    // "−5" with U+2212 for negative steps, "+5" for the others.
    static QString libelle_pas(int pas);

    // The middle text ("%d min", "%d fois"); repaints if it changed.
    void set_valeur(const std::string& texte);
    // Surface behind the rail: `fond` when given, else the role's colour, else bg.
    void apply_theme(const Palette& theme, std::optional<std::string> accent = std::nullopt,
                     std::optional<std::string> fond = std::nullopt);

    // The step under a point: the first box, as laid out, that holds it (borders included).
    std::optional<int> pas_en(QPointF pt) const;
    const std::vector<Boite>& boites() const { return boites_; }
    const Mesures& mesures() const { return m_; }
    const std::string& valeur() const { return valeur_; }
    const std::optional<int>& survole() const { return survole_; }
    QSize sizeHint() const override { return {largeur_, m_.hauteur}; }

    std::function<void(int)> ajuster;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void disposer();
    double haut_bande() const { return (m_.hauteur - m_.hauteur_pas) / 2.0; }

    std::vector<int> pas_;
    int largeur_;
    Mesures m_;
    std::optional<std::string> fond_rail_;
    std::string valeur_;
    std::optional<int> survole_;
    QFont police_pas_, police_valeur_;
    std::vector<Boite> boites_;
    Forme rail_, pilule_;
    QColor texte_, discret_;
};

} // namespace veltora
