/*
 * Turns console control events into a queued call of the quit function. Windows runs the handler
 * on a thread of its own, so the action is posted to the target object's thread.
 */
#include "platform/shared/arret.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <windows.h>

namespace veltora {

namespace {
QPointer<QObject> cible;
std::function<void()> action;

BOOL WINAPI sur_console(DWORD) {
    if (cible)
        QMetaObject::invokeMethod(
            cible,
            [] {
                if (action) action();
            },
            Qt::QueuedConnection);
    return TRUE;
}
} // namespace

void router_arret(QObject* parent, std::function<void()> quitter) {
    cible = parent;
    action = std::move(quitter);
    SetConsoleCtrlHandler(sur_console, TRUE);
}

} // namespace veltora
