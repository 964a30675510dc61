/*
 * Presents the custom-drawn controls to assistive technologies through Qt's accessibility
 * interfaces. Once the factory is installed, Qt gets an AccesControle for a control that declares
 * a role; role, name, state, value and actions are then read from the control at each request, so
 * they follow its current state. A control that draws several parts inside one widget exposes each
 * as an AccesPartie child, created on demand by child() and kept in parties_ by index. A press
 * from a client ends in the presser function the control supplies.
 */
#include "controls/acces_controle.h"

#include "controls/controle.h"

#include <QWindow>
#include <cmath>

namespace veltora {

namespace {

// Returning null declines the object and lets Qt go on to its other factories. This covers objects
// that are not a Controle and controls that declare no role.
QAccessibleInterface* fabrique(const QString&, QObject* objet) {
    auto* c = qobject_cast<Controle*>(objet);
    if (!c || c->accessible().role == QAccessible::NoRole) return nullptr;
    return new AccesControle(c);
}

// The checked and selected flags are masked by the matching ability, so a control that is not
// checkable never reports itself as checked.
void ajouter_etat(QAccessible::State& s, const Accessible& a) {
    s.checkable = a.cochable;
    s.checked = a.cochable && a.coche;
    s.selectable = a.choisissable;
    s.selected = a.choisissable && a.choisi;
}

// A checkable control offers toggle as well as press, toggle first; both names run the same
// presser in doAction. Without a presser no action is announced.
QStringList actions(const Accessible& a) {
    if (!a.presser) return {};
    if (a.cochable)
        return {QAccessibleActionInterface::toggleAction(),
                QAccessibleActionInterface::pressAction()};
    return {QAccessibleActionInterface::pressAction()};
}

bool est_une_pression(const QString& action) {
    return action == QAccessibleActionInterface::pressAction() ||
           action == QAccessibleActionInterface::toggleAction();
}

} // namespace

void installer_acces_controles() {
    // The static initialiser runs once, so further calls do not install the factory again.
    static const bool installe = [] {
        QAccessible::installFactory(&fabrique);
        return true;
    }();
    (void)installe;
}

// ---- AccesControle

AccesControle::AccesControle(Controle* c) : QAccessibleWidget(c, c->accessible().role) {}

// The parts were registered with Qt by child() and have no QObject whose end would remove them, so
// they are released here through their ids.
AccesControle::~AccesControle() {
    for (const auto& [index, id] : parties_)
        QAccessible::deleteAccessibleInterface(id);
}

Controle* AccesControle::controle() const {
    // The cast holds because the constructor accepts nothing but a Controle.
    return static_cast<Controle*>(widget());
}

QAccessible::Role AccesControle::role() const {
    return controle()->accessible().role;
}

QString AccesControle::text(QAccessible::Text t) const {
    Controle* c = controle();
    switch (t) {
    case QAccessible::Name:
        // A name set on the widget itself takes precedence over the one the control declares; the
        // description follows the same rule.
        return c->accessibleName().isEmpty() ? c->accessible().nom : c->accessibleName();
    case QAccessible::Description:
        return c->accessibleDescription().isEmpty() ? c->accessible().description
                                                    : c->accessibleDescription();
    case QAccessible::Value:
        if (auto v = c->valeur_accessible()) return QString::number(v->valeur);
        return {};
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::State AccesControle::state() const {
    QAccessible::State s = QAccessibleWidget::state();
    ajouter_etat(s, controle()->accessible());
    return s;
}

void* AccesControle::interface_cast(QAccessible::InterfaceType t) {
    if (t == QAccessible::ValueInterface)
        return controle()->valeur_accessible() ? static_cast<QAccessibleValueInterface*>(this)
                                               : nullptr;
    return QAccessibleWidget::interface_cast(t);
}

// Declared parts replace the child widgets rather than adding to them. child, indexOfChild and
// childAt make the same empty test, and the four must agree or clients would see a broken tree.
int AccesControle::childCount() const {
    auto parties = controle()->parties_accessibles();
    return parties.empty() ? QAccessibleWidget::childCount() : int(parties.size());
}

QAccessibleInterface* AccesControle::child(int index) const {
    auto parties = controle()->parties_accessibles();
    if (parties.empty()) return QAccessibleWidget::child(index);
    if (index < 0 || index >= int(parties.size())) return nullptr;
    // The same index must keep returning the same interface, since clients compare and hold them.
    // The stored id is looked up again because Qt may have dropped the interface; in that case a
    // new one is made and its id replaces the old.
    auto it = parties_.find(index);
    if (it != parties_.end())
        if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second)) return i;
    auto* partie = new AccesPartie(controle(), index);
    parties_[index] = QAccessible::registerAccessibleInterface(partie);
    return partie;
}

int AccesControle::indexOfChild(const QAccessibleInterface* enfant) const {
    if (controle()->parties_accessibles().empty()) return QAccessibleWidget::indexOfChild(enfant);
    // Searches only the parts child() has already created; one that was never handed out cannot be
    // asked about.
    for (const auto& [index, id] : parties_)
        if (QAccessible::accessibleInterface(id) == enfant) return index;
    return -1;
}

QAccessibleInterface* AccesControle::childAt(int x, int y) const {
    auto parties = controle()->parties_accessibles();
    if (parties.empty()) return QAccessibleWidget::childAt(x, y);
    // Clients give screen coordinates, while the zones are in the control's own. Where zones
    // overlap, the first part in the list wins.
    QPoint local = controle()->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < int(parties.size()); ++i)
        if (parties[i].zone.contains(local)) return child(i);
    return nullptr;
}

QStringList AccesControle::actionNames() const {
    return actions(controle()->accessible());
}

void AccesControle::doAction(const QString& action) {
    if (!est_une_pression(action)) return;
    // Held by value so that the function being run stays alive even if the press changes what the
    // control declares.
    Accessible a = controle()->accessible();
    if (a.presser) a.presser();
}

QVariant AccesControle::currentValue() const {
    auto v = controle()->valeur_accessible();
    return v ? QVariant(v->valeur) : QVariant();
}

void AccesControle::setCurrentValue(const QVariant& valeur) {
    auto v = controle()->valeur_accessible();
    bool ok = false;
    double d = valeur.toDouble(&ok);
    // A value that is not a number, or is infinite or NaN, is ignored, as lround has no defined
    // result for the last two. 7.6 is passed on as 8.
    if (v && v->regler && ok && std::isfinite(d)) v->regler(int(std::lround(d)));
}

QVariant AccesControle::maximumValue() const {
    auto v = controle()->valeur_accessible();
    return v ? QVariant(v->maxi) : QVariant();
}

QVariant AccesControle::minimumValue() const {
    auto v = controle()->valeur_accessible();
    return v ? QVariant(v->mini) : QVariant();
}

QVariant AccesControle::minimumStepSize() const {
    auto v = controle()->valeur_accessible();
    return v ? QVariant(v->pas) : QVariant();
}

// ---- AccesPartie

AccesPartie::AccesPartie(Controle* c, int index) : controle_(c), index_(index) {}

// A client can hold a part after the control's list has shrunk, so the other methods check this
// before indexing the list.
bool AccesPartie::isValid() const {
    return controle_ && index_ < int(controle_->parties_accessibles().size());
}

QWindow* AccesPartie::window() const {
    // A child widget usually has no native window of its own, so the handle is taken from its
    // top-level window.
    return controle_ ? controle_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccesPartie::parent() const {
    return controle_ ? QAccessible::queryAccessibleInterface(controle_.data()) : nullptr;
}

QString AccesPartie::text(QAccessible::Text t) const {
    if (!isValid()) return {};
    const Accessible a = controle_->parties_accessibles()[index_];
    if (t == QAccessible::Name) return a.nom;
    if (t == QAccessible::Description) return a.description;
    return {};
}

QRect AccesPartie::rect() const {
    if (!isValid()) return {};
    QRect z = controle_->parties_accessibles()[index_].zone;
    // Only the corner is mapped to the screen; the size carries over unchanged. This is the
    // reverse of the conversion in childAt.
    return QRect(controle_->mapToGlobal(z.topLeft()), z.size());
}

QAccessible::Role AccesPartie::role() const {
    return isValid() ? controle_->parties_accessibles()[index_].role : QAccessible::NoRole;
}

QAccessible::State AccesPartie::state() const {
    // Starts from a blank state, as no widget stands behind a part: visibility and enabling are
    // borrowed from the control, the checked and selected flags come from the part.
    QAccessible::State s;
    if (!isValid()) {
        s.invisible = true;
        return s;
    }
    s.invisible = !controle_->isVisible();
    s.disabled = !controle_->isEnabled();
    ajouter_etat(s, controle_->parties_accessibles()[index_]);
    return s;
}

void* AccesPartie::interface_cast(QAccessible::InterfaceType t) {
    // Parts offer actions but no value interface, even when their control has a value.
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

QStringList AccesPartie::actionNames() const {
    return isValid() ? actions(controle_->parties_accessibles()[index_]) : QStringList();
}

void AccesPartie::doAction(const QString& action) {
    if (!isValid() || !est_une_pression(action)) return;
    // The part is looked up again at press time, so the action is that of whatever now stands at
    // this index.
    Accessible a = controle_->parties_accessibles()[index_];
    if (a.presser) a.presser();
}

} // namespace veltora
