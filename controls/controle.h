// What every drawn control shares: the look is rebuilt from the fields when size, state or colours
// change, and paintEvent only draws it; each control also tells assistive technologies what it is,
// so that a screen reader (or a test) finds it by its text rather than by its pixels.
#pragma once

#include "controls/transition.h"
#include "themes/couleurs.h"

#include <QAccessible>
#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

// A control, or one part of it (a tab, a step, a swatch), as assistive technologies see it. The
// name is the visible text; `presser` is what a press does, empty when a press does nothing.
struct Accessible {
    QAccessible::Role role = QAccessible::NoRole;
    QString nom;
    QString description;
    bool cochable = false, coche = false;      // a switch, on or off
    bool choisissable = false, choisi = false; // a tab, a tile, a swatch
    QRect zone;                                // a part's box, in the control's coordinates
    std::function<void()> presser;
};

// A value that assistive technologies read and set (a slider).
struct ValeurAccessible {
    int mini = 0, maxi = 0, pas = 1, valeur = 0;
    std::function<void(int)> regler;
};

// Controls run their commands from inside their pointer handlers: an owner that removes a control
// from its own command does so with deleteLater().
class Controle : public QWidget {
    Q_OBJECT
  public:
    Controle(QWidget* parent, const Palette& theme, std::string accent = {});

    // Rebuilds the look from the fields and schedules a paint.
    void redraw();
    // How many times the look was rebuilt; each state, size or colour change costs one.
    int redraws() const { return redraws_; }
    const Palette& theme() const { return theme_; }
    const std::string& accent() const { return accent_; }
    bool survole() const { return survole_; }

    // The control for assistive technologies; NoRole leaves it to Qt's plain widget. A name set
    // with setAccessibleName (a switch named after its row) wins over `nom`.
    virtual Accessible accessible() const { return {}; }
    // Its parts, each read and pressed on its own; none for a control that is one piece.
    virtual std::vector<Accessible> parties_accessibles() const { return {}; }
    virtual std::optional<ValeurAccessible> valeur_accessible() const { return std::nullopt; }

  protected:
    // Keeps the palette, the accent when one is given and the surface as given (or none), then
    // redraws: the common body of apply_theme.
    void retenir_theme(const Palette& theme, std::optional<std::string> accent,
                       std::optional<std::string> fond);
    // The surface given to apply_theme, else `defaut`.
    const std::string& surface(const std::string& defaut) const {
        return fond_donne_ ? *fond_donne_ : defaut;
    }
    // Keep `survole_` and repaint as the pointer enters and leaves.
    void suivre_survol() { suit_survol_ = true; }
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

    // Geometry and colours from the fields, at the current pixel density.
    virtual void calculer() = 0;
    // Draws what `calculer` prepared, over the background `fond_`.
    virtual void peindre(QPainter& p) = 0;

    qreal dpr() const { return dpr_; }
    // The part of the control the paint under way redraws: `peindre` may leave out what lies
    // wholly outside it.
    const QRect& zone_peinte() const { return zone_peinte_; }
    void paintEvent(QPaintEvent* e) override;

    QColor fond_;
    Palette theme_;
    std::string accent_;
    std::optional<std::string> fond_donne_;
    bool survole_ = false;

  private:
    // Tells a listening screen reader when the name or the state it read has changed.
    void annoncer();

    qreal dpr_ = 1.0;
    QRect zone_peinte_;
    int redraws_ = 0;
    bool suit_survol_ = false;
    QString annonce_;
};

} // namespace veltora
