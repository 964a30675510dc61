/*
 * Sends the switch's flips through its command and its show events through an event filter, both
 * ending in the same re-read of the system's state.
 */
#include "window/lien_demarrage.h"

#include "controls/switch.h"

#include <QEvent>

namespace veltora {

LienDemarrage::LienDemarrage(Switch* s, std::unique_ptr<DemarrageAuto> demarrage)
    : QObject(s), switch_(s), demarrage_(std::move(demarrage)) {
    s->command = [this](bool on) {
        demarrage_->regler(on);
        // What the system kept, whatever was asked.
        relire();
    };
    s->installEventFilter(this);
    relire();
}

void LienDemarrage::relire() {
    switch_->set(demarrage_->actif());
}

bool LienDemarrage::eventFilter(QObject* objet, QEvent* e) {
    if (objet == switch_ && e->type() == QEvent::Show) relire();
    // The event is only observed here, so the switch still receives it.
    return false;
}

} // namespace veltora
