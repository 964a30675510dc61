/*
 * Lays out four centred labels and turns key presses and close requests into calls on the `sur_`
 * callbacks. It keeps no timing or phase of its own: the texts come in through the `poser_`
 * setters, and a request whose callback is empty does nothing.
 */
#include "app/fenetre_simple.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace veltora {

FenetreSimple::FenetreSimple() {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 24, 24, 24);
    phase_ = new QLabel(this);
    horloge_ = new QLabel(QStringLiteral("00:00"), this);
    cycle_ = new QLabel(this);
    bouton_ = new QLabel(this);
    QFont f = horloge_->font();
    f.setPointSize(40);
    f.setBold(true);
    horloge_->setFont(f);
    for (QLabel* w : {phase_, horloge_, cycle_, bouton_}) {
        w->setAlignment(Qt::AlignCenter);
        l->addWidget(w);
    }
    setFixedWidth(320);
    setFocusPolicy(Qt::StrongFocus);
}

void FenetreSimple::poser_horloge(const QString& t) { horloge_->setText(t); }
void FenetreSimple::poser_phase(const QString& t) { phase_->setText(t); }
void FenetreSimple::poser_cycle(const QString& t) { cycle_->setText(t); }
void FenetreSimple::poser_bouton(const QString& t) { bouton_->setText(t); }

void FenetreSimple::keyPressEvent(QKeyEvent* e) {
    // Ctrl+R goes to the base class instead of resetting. Shift is not in the mask, so Shift+R
    // still resets.
    if (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Space: if (sur_toggle) sur_toggle(); break;
    case Qt::Key_R: if (sur_reset) sur_reset(); break;
    case Qt::Key_S: if (sur_skip) sur_skip(); break;
    default: QWidget::keyPressEvent(e); return;
    }
    e->accept();
}

void FenetreSimple::closeEvent(QCloseEvent* e) {
    // The application decides whether closing hides or quits.
    e->ignore();
    // The event is already refused, so the window stays open unless this callback hides it or
    // quits.
    if (sur_fermeture) sur_fermeture();
}

} // namespace veltora
