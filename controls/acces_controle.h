// How a drawn control reaches assistive technologies: Qt asks a factory for the interface of each
// widget, and the one of a control reads what the control says of itself (role, name, state,
// press action, value) and of its parts.
#pragma once

#include <QAccessibleWidget>
#include <QPointer>
#include <map>

namespace veltora {

class Controle;

// Installs the factory once per process; later calls do nothing.
void installer_acces_controles();

// A control as a whole. Its parts, when it has some, are its children; otherwise its child
// widgets are, as for any widget.
class AccesControle : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit AccesControle(Controle* c);
    ~AccesControle() override;

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* enfant) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& valeur) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    Controle* controle() const;

    mutable std::map<int, QAccessible::Id> parties_;
};

// One part of a control (a tab, a step button, a swatch): no widget of its own, read from its
// control each time, so it never shows a stale state.
class AccesPartie : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    AccesPartie(Controle* c, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    int index() const { return index_; }

  private:
    QPointer<Controle> controle_;
    int index_;
};

} // namespace veltora
