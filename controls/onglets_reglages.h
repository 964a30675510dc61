// The settings sections as tabs in a hollow rail, like a segmented control.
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

    // A tab list whose parts are the tabs, named by their labels; the active one is selected and
    // a press on another calls `choisir`, as a click does.
    Accessible accessible() const override;
    std::vector<Accessible> parties_accessibles() const override;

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

} // namespace veltora
