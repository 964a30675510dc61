// Windows: a hot key registered for the thread; WM_HOTKEY arrives in its message queue, which the
// toolkit's event loop reads.
#include "platform/shared/raccourci_global.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <windows.h>

namespace veltora {

namespace {

constexpr int ID_RACCOURCI = 0x5645; // any value of ours in 0x0000–0xBFFF

class RaccourciWindows final : public RaccourciSysteme, public QAbstractNativeEventFilter {
  public:
    using RaccourciSysteme::RaccourciSysteme;
    ~RaccourciWindows() override { retirer(); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG" || !message) return false;
        const MSG* m = static_cast<const MSG*>(message);
        if (m->message != WM_HOTKEY || m->wParam != WPARAM(ID_RACCOURCI)) return false;
        declencher();
        return true;
    }

  protected:
    bool poser() override {
        // Without MOD_NOREPEAT a held key repeats, and each repeat counts.
        if (!RegisterHotKey(nullptr, ID_RACCOURCI, MOD_CONTROL | MOD_ALT, 'P')) return false;
        QCoreApplication::instance()->installNativeEventFilter(this);
        return true;
    }
    void lever() override {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
        UnregisterHotKey(nullptr, ID_RACCOURCI);
    }
};

} // namespace

std::unique_ptr<RaccourciSysteme> creer_raccourci_global(std::function<bool()> arme,
                                                         std::function<void()> action) {
    return std::make_unique<RaccourciWindows>(std::move(arme), std::move(action));
}

} // namespace veltora
