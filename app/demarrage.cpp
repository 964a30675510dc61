#include "app/demarrage.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace veltora {

namespace {

// The picture drawn during the expose event still waits in the connection's buffer when the
// event ends; a little later it has reached the screen.
constexpr int DELAI_APRES_IMAGE_MS = 30;

// The window draws while it handles its expose event; a call posted from there runs once that
// picture has gone to the screen.
class PremiereImage final : public QObject {
  public:
    PremiereImage(QWindow* fenetre, std::function<void()> action)
        : QObject(fenetre), action_(std::move(action)) {
        fenetre->installEventFilter(this);
    }

    bool eventFilter(QObject* objet, QEvent* e) override {
        auto* w = qobject_cast<QWindow*>(objet);
        if (e->type() == QEvent::Expose && w && w->isExposed() && action_) {
            w->removeEventFilter(this);
            QTimer::singleShot(DELAI_APRES_IMAGE_MS, this, [this] {
                auto action = std::move(action_);
                deleteLater();
                if (action) action();
            });
        }
        return false;
    }

  private:
    std::function<void()> action_;
};

} // namespace

void apres_premiere_image(QWidget* fenetre, std::function<void()> action) {
    if (!fenetre) return;
    fenetre->winId(); // the native window, so that its events can be watched
    QWindow* w = fenetre->windowHandle();
    if (!w) return;
    if (w->isExposed())
        QTimer::singleShot(DELAI_APRES_IMAGE_MS, w, std::move(action));
    else
        new PremiereImage(w, std::move(action));
}

} // namespace veltora
