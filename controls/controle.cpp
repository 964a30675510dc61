#include "controls/controle.h"

#include <QPainter>
#include <algorithm>

namespace veltora {

Transition::Transition(Timers& timers, const Clock& clock, double duree)
    : timers_(timers), clock_(clock), duree_(duree) {}

Transition::~Transition() {
    arreter();
}

void Transition::lancer(std::function<void(double)> pas) {
    arreter();
    pas_ = std::move(pas);
    debut_ = clock_.monotonic();
    etape();
}

void Transition::arreter() {
    if (pending_) timers_.cancel(pending_);
    pending_ = 0;
}

void Transition::etape() {
    pending_ = 0;
    double p = std::min(1.0, (clock_.monotonic() - debut_) / duree_);
    double q = 1 - p;
    if (pas_) pas_(1 - q * q * q);
    if (p < 1) pending_ = timers_.arm(PAS_MS, [this] { etape(); });
}

Controle::Controle(QWidget* parent, const Palette& theme, std::string accent)
    : QWidget(parent), theme_(theme), accent_(accent.empty() ? theme.text : std::move(accent)) {
    setFocusPolicy(Qt::NoFocus);
}

void Controle::retenir_theme(const Palette& theme, std::optional<std::string> accent,
                             std::optional<std::string> fond) {
    theme_ = theme;
    if (accent) accent_ = std::move(*accent);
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
}

void Controle::paintEvent(QPaintEvent*) {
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
