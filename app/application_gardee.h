// The toolkit's application object, with a last line of defence around event delivery.
#pragma once

#include <QApplication>
#include <functional>

namespace veltora {

// Last line of defence: an exception that reaches the event loop would end the program at once,
// the running phase unjournaled. It is caught here and the program quits in order instead.
class ApplicationGardee final : public QApplication {
  public:
    using QApplication::QApplication;
    std::function<void()> sur_exception;

    bool notify(QObject* cible, QEvent* e) override {
        try {
            return QApplication::notify(cible, e);
        } catch (...) {
            auto quitter = std::move(sur_exception);
            sur_exception = nullptr; // once: the quit itself may meet the same fault
            try {
                if (quitter) quitter();
            } catch (...) {
            }
            return true;
        }
    }
};

} // namespace veltora
