// Pointer events sent straight to a control, and its pixels read back, for widget tests.
#pragma once

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace veltora::test {

inline void entrer(QWidget* w, QPointF pt = {1, 1}) {
    QEnterEvent e(pt, w->mapToGlobal(pt), w->mapToGlobal(pt));
    QApplication::sendEvent(w, &e);
}

inline void sortir(QWidget* w) {
    QEvent e(QEvent::Leave);
    QApplication::sendEvent(w, &e);
}

inline void souris(QWidget* w, QEvent::Type type, QPointF pt, bool bouton) {
    Qt::MouseButton b = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    Qt::MouseButtons tenus = bouton ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent e(type, pt, w->mapToGlobal(pt), b, tenus, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
inline void presser(QWidget* w, QPointF pt) {
    souris(w, QEvent::MouseButtonPress, pt, true);
}
inline void relacher(QWidget* w, QPointF pt) {
    souris(w, QEvent::MouseButtonRelease, pt, false);
}
inline void bouger(QWidget* w, QPointF pt, bool bouton = false) {
    souris(w, QEvent::MouseMove, pt, bouton);
}
inline QPointF centre(QWidget* w) {
    return {w->width() / 2.0, w->height() / 2.0};
}

inline QImage rendu(QWidget* w) {
    return w->grab().toImage();
}

inline std::string hex(const QImage& img, int x, int y) {
    return img.pixelColor(x, y).name().toStdString();
}

// Small text (10 or 11 px) has hairline strokes that anti-aliasing never fills completely: its
// ink is looked for within this tolerance.
inline constexpr int TOL_PETIT_TEXTE = 40;

// Whether some pixel of the zone is within `tol` of the colour on every channel (text edges are
// blended, so text is looked for, not sampled).
inline bool contient(const QImage& img, QRect zone, const std::string& couleur, int tol = 10) {
    QColor c(QString::fromStdString(couleur));
    zone = zone.intersected(img.rect());
    for (int y = zone.top(); y <= zone.bottom(); ++y)
        for (int x = zone.left(); x <= zone.right(); ++x) {
            QColor p = img.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) <= tol && std::abs(p.green() - c.green()) <= tol &&
                std::abs(p.blue() - c.blue()) <= tol)
                return true;
        }
    return false;
}

// The first element under `racine` (its own interface, its descendants and their parts) that
// assistive technologies read with this name, and this role unless `role` is NoRole.
inline QAccessibleInterface* accessible_nomme(QWidget* racine, const QString& nom,
                                              QAccessible::Role role = QAccessible::NoRole) {
    std::function<QAccessibleInterface*(QAccessibleInterface*)> chercher =
        [&](QAccessibleInterface* i) -> QAccessibleInterface* {
        if (!i) return nullptr;
        if (i->text(QAccessible::Name) == nom && (role == QAccessible::NoRole || i->role() == role))
            return i;
        for (int k = 0; k < i->childCount(); ++k)
            if (QAccessibleInterface* trouve = chercher(i->child(k))) return trouve;
        return nullptr;
    };
    return chercher(QAccessible::queryAccessibleInterface(racine));
}

// What a screen reader's "press" does; false when the element offers no press.
inline bool presser_accessible(QAccessibleInterface* i) {
    QAccessibleActionInterface* a = i ? i->actionInterface() : nullptr;
    if (!a || !a->actionNames().contains(QAccessibleActionInterface::pressAction())) return false;
    a->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// The widgets of type T under `racine`. The drawn controls do not declare their own meta-object,
// so `findChildren<Pilule*>` would match on Controle's and hand back every control cast to a
// pill; the type is checked here instead.
template <class T> std::vector<T*> enfants(QObject* racine) {
    std::vector<T*> trouves;
    for (QObject* o : racine->findChildren<QObject*>())
        if (auto* t = dynamic_cast<T*>(o)) trouves.push_back(t);
    return trouves;
}

} // namespace veltora::test
