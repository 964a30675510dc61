/*
 * Common base of the drawn controls: it keeps the theme, follows hover on request, and ties
 * repainting to accessibility. A change goes through redraw, which recomputes derived values by
 * calculer, schedules a paint and then compares the spoken state with the last one recorded. The
 * paint event fills the surface and hands the painter to peindre.
 */
#include "controls/controle.h"

#include "controls/acces_controle.h"

#include <QPaintEvent>
#include <QPainter>

namespace veltora {

Controle::Controle(QWidget* parent, const Palette& theme, std::string accent)
    : QWidget(parent), theme_(theme), accent_(accent.empty() ? theme.text : std::move(accent)) {
    setFocusPolicy(Qt::NoFocus);
    installer_acces_controles();
}

void Controle::retenir_theme(const Palette& theme, std::optional<std::string> accent,
                             std::optional<std::string> fond) {
    theme_ = theme;
    if (accent) accent_ = std::move(*accent);
    // Unlike the accent, an omitted surface is not kept: it clears the one given before.
    fond_donne_ = std::move(fond);
    redraw();
}

void Controle::enterEvent(QEnterEvent*) {
    if (!suit_survol_) return;
    survole_ = true;
    redraw();
}

void Controle::leaveEvent(QEvent*) {
    if (!suit_survol_) return;
    survole_ = false;
    redraw();
}

void Controle::redraw() {
    dpr_ = devicePixelRatioF();
    ++redraws_;
    calculer();
    update();
    annoncer();
}

void Controle::annoncer() {
    // Nobody listens most of the time: then nothing is computed.
    if (!QAccessible::isActive()) return;
    Accessible a = accessible();
    if (a.role == QAccessible::NoRole) return;
    QString etat = a.nom + QChar(0x1f) + QChar(a.coche ? '1' : '0') + QChar(a.choisi ? '1' : '0');
    for (const Accessible& partie : parties_accessibles())
        etat += QChar(0x1f) + partie.nom + QChar(partie.choisi ? '1' : '0');
    if (etat == annonce_) return;
    // The first state is just recorded, since there is nothing earlier to differ from. annonce_ is
    // null until then; a composed state never is, as it holds at least a separator and two flags.
    bool premiere = annonce_.isNull();
    annonce_ = etat;
    if (premiere) return;
    QAccessible::State change;
    // These bits say which states may have changed, not their new values.
    change.checked = true;
    change.selected = true;
    QAccessibleStateChangeEvent e(this, change);
    QAccessible::updateAccessibility(&e);
    QAccessibleEvent nom(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nom);
}

void Controle::paintEvent(QPaintEvent* e) {
    zone_peinte_ = e->rect();
    // Moved to a screen of another density: the cached shapes must be made again.
    if (devicePixelRatioF() != dpr_) {
        dpr_ = devicePixelRatioF();
        calculer();
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    if (fond_.alpha() > 0) p.fillRect(rect(), fond_);
    peindre(p);
}

} // namespace veltora
