#include "platform/shared/dock.h"

#import <AppKit/AppKit.h>
#import <CoreServices/CoreServices.h>

#include <utility>

// The reopen Apple event arrives when the Dock icon is clicked, whether or not a window shows.
@interface VeltoraReouverture : NSObject {
  @public
    std::function<void()> action;
}
- (void)reouvrir:(NSAppleEventDescriptor *)evenement
    withReplyEvent:(NSAppleEventDescriptor *)reponse;
@end

@implementation VeltoraReouverture
- (void)reouvrir:(NSAppleEventDescriptor *)evenement
    withReplyEvent:(NSAppleEventDescriptor *)reponse {
    (void)evenement;
    (void)reponse;
    if (action)
        action();
}
@end

namespace veltora {

void brancher_dock(std::function<void()> show_main) {
    static VeltoraReouverture *cible = [[VeltoraReouverture alloc] init];
    cible->action = std::move(show_main);
    // AppKit installs its own handlers when it finishes launching: ours goes in after that, once
    // the main loop runs.
    dispatch_async(dispatch_get_main_queue(), ^{
      @try {
          [[NSAppleEventManager sharedAppleEventManager] setEventHandler:cible
                                                             andSelector:@selector(reouvrir:
                                                                             withReplyEvent:)
                                                           forEventClass:kCoreEventClass
                                                              andEventID:kAEReopenApplication];
      } @catch (NSException *) {
      }
    });
}

} // namespace veltora
