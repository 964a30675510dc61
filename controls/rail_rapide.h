// The quick-adjust rail: -5 -1 value +1 +5, a duration adjusted in one click.
#pragma once

#include "controls/controle.h"
#include "controls/formes.h"
#include "themes/couleurs.h"

#include <QFont>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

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

    // A group named by the value it shows, also its description (a row may name the rail after
    // itself), whose parts are the step buttons ("−5", "+1"...).
    Accessible accessible() const override;
    std::vector<Accessible> parties_accessibles() const override;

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
