// macOS and other systems: everything but the bell goes through commands.
#include "platform/shared/services.h"

#include <QApplication>

namespace veltora {

namespace {
class NatifsQt final : public NatifsSysteme {
  public:
    bool cloche() override {
        QApplication::beep();
        return true;
    }
};
} // namespace

std::unique_ptr<NatifsSysteme> creer_natifs() {
    return std::make_unique<NatifsQt>();
}

} // namespace veltora
