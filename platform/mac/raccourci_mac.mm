// macOS: a global key-down monitor. AppKit feeds it only once the user has given the program the
// accessibility permission; without it the shortcut silently does nothing.
#include "platform/shared/raccourci_global.h"

#import <AppKit/AppKit.h>

namespace veltora {

namespace {

class RaccourciMac final : public RaccourciSysteme {
  public:
    using RaccourciSysteme::RaccourciSysteme;
    ~RaccourciMac() override { retirer(); }

  protected:
    bool poser() override {
        @try {
            id m = [NSEvent addGlobalMonitorForEventsMatchingMask:NSEventMaskKeyDown
                                                          handler:^(NSEvent *e) {
                                                            NSEventModifierFlags f =
                                                                e.modifierFlags;
                                                            // Shift or Command as well still match;
                                                            // every repeat of a held key counts.
                                                            if ((f & NSEventModifierFlagControl) &&
                                                                (f & NSEventModifierFlagOption) &&
                                                                e.keyCode == TOUCHE_P)
                                                                declencher();
                                                          }];
            moniteur_ = [m retain];
        } @catch (NSException *) {
            moniteur_ = nil;
        }
        return moniteur_ != nil;
    }

    void lever() override {
        if (!moniteur_)
            return;
        @try {
            [NSEvent removeMonitor:moniteur_];
        } @catch (NSException *) {
        }
        [moniteur_ release];
        moniteur_ = nil;
    }

  private:
    id moniteur_ = nil;
};

} // namespace

std::unique_ptr<RaccourciSysteme> creer_raccourci_global(std::function<bool()> arme,
                                                         std::function<void()> action) {
    return std::make_unique<RaccourciMac>(std::move(arme), std::move(action));
}

} // namespace veltora
