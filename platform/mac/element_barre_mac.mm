// macOS: the status item in the menu bar. Its AppKit callbacks run inside AppKit's own event
// handling (menu tracking included), so they only append command names to the queue.
#include "platform/shared/element_barre.h"

#include "core/ressources.h"

#import <AppKit/AppKit.h>

#include <cstdio>

namespace veltora {
class ElementBarreMac;
}

@interface VeltoraActionsBarre : NSObject {
  @public
    veltora::ElementBarre::Demande demander;
    veltora::ElementBarreMac *barre;
}
- (void)basculer:(id)sender;
- (void)passer:(id)sender;
- (void)remettre:(id)sender;
- (void)fenetre:(id)sender;
- (void)ramener:(id)sender;
- (void)quitter:(id)sender;
- (void)clic:(id)sender;
@end

namespace veltora {

class ElementBarreMac final : public ElementBarre {
  public:
    ElementBarreMac(Demande demander, const std::string &ressources) {
        @try {
            barre_ = [NSStatusBar systemStatusBar];
            item_ = [[barre_ statusItemWithLength:NSVariableStatusItemLength] retain];
            bouton_ = item_.button;
            fonte_ = [[NSFont monospacedDigitSystemFontOfSize:13.0 weight:0.0] retain];
            image_ok_ = poser_logo(ressources);

            actions_ = [[VeltoraActionsBarre alloc] init];
            actions_->demander = std::move(demander);
            menu_ = [[NSMenu alloc] init];
            for (const EntreeMenuBarre &e : ENTREES_MENU_BARRE()) {
                if (e.commande.empty()) {
                    [menu_ addItem:[NSMenuItem separatorItem]];
                    continue;
                }
                NSString *titre = [NSString stringWithUTF8String:e.libelle.c_str()];
                SEL action =
                    NSSelectorFromString([NSString stringWithFormat:@"%s:", selecteur(e.commande)]);
                NSMenuItem *entree = [[[NSMenuItem alloc] initWithTitle:titre
                                                                 action:action
                                                          keyEquivalent:@""] autorelease];
                [entree setTarget:actions_];
                [menu_ addItem:entree];
                if (!entree_bascule_)
                    entree_bascule_ = entree;
            }
            actions_->barre = this;
            [bouton_ setTarget:actions_];
            [bouton_ setAction:@selector(clic:)];
            [bouton_ sendActionOn:NSEventMaskLeftMouseUp | NSEventMaskRightMouseUp];
            ok_ = bouton_ != nil;
        } @catch (NSException *) {
            ok_ = false;
        }
    }
    ~ElementBarreMac() override {
        destroy();
        @try {
            if (actions_)
                actions_->barre = nullptr;
            [actions_ release];
            [menu_ release];
            [fonte_ release];
        } @catch (NSException *) {
        }
    }

    std::optional<AncreBarre> ancrage() const override {
        if (!ok_ || !bouton_)
            return std::nullopt;
        @try {
            NSWindow *fenetre = bouton_.window;
            if (!fenetre)
                return std::nullopt;
            NSRect f = fenetre.frame;
            std::vector<CadreCocoa> ecrans;
            for (NSScreen *s in [NSScreen screens]) {
                NSRect r = s.frame;
                ecrans.push_back({r.origin.x, r.origin.y, r.size.width, r.size.height});
            }
            return ancrage_cocoa({f.origin.x, f.origin.y, f.size.width, f.size.height}, ecrans);
        } @catch (NSException *) {
            return std::nullopt;
        }
    }

    void destroy() override {
        ok_ = false;
        if (!item_)
            return;
        @try {
            [barre_ removeStatusItem:item_];
        } @catch (NSException *) {
        }
        [item_ release];
        item_ = nil;
        bouton_ = nil;
    }

    // A right click, or a click with Control, pops the menu; a left click toggles the window.
    void au_clic() {
        bool droit = false;
        @try {
            NSEvent *e = [NSApp currentEvent];
            droit = e && (e.type == NSEventTypeRightMouseUp ||
                          (e.modifierFlags & NSEventModifierFlagControl));
        } @catch (NSException *) {
            droit = false;
        }
        if (droit)
            ouvrir_menu();
        else if (actions_ && actions_->demander)
            actions_->demander("basculer_fenetre");
    }

  protected:
    void afficher(const EtatBarre &e) override {
        @try {
            NSString *texte = [NSString stringWithUTF8String:e.texte.c_str()];
            NSMutableAttributedString *titre;
            if (image_ok_) {
                titre = [[[NSMutableAttributedString alloc]
                    initWithString:[@" " stringByAppendingString:texte]] autorelease];
            } else {
                titre = [[[NSMutableAttributedString alloc]
                    initWithString:[@"\u25CF " stringByAppendingString:texte]] autorelease];
                [titre addAttribute:NSForegroundColorAttributeName
                              value:couleur_point(e)
                              range:NSMakeRange(0, 1)];
            }
            // Monospaced digits: the title does not jitter as they change.
            [titre addAttribute:NSFontAttributeName
                          value:fonte_
                          range:NSMakeRange(0, titre.length)];
            [bouton_ setAttributedTitle:titre];
            std::string libelle = libelle_bascule(e.running, e.finished);
            [entree_bascule_ setTitle:[NSString stringWithUTF8String:libelle.c_str()]];
        } @catch (NSException *) {
        }
    }

  private:
    static const char *selecteur(const std::string &commande) { return commande.c_str(); }

    static NSColor *couleur_point(const EtatBarre &e) {
        if (e.finished || e.couleur.size() != 7)
            return [NSColor secondaryLabelColor];
        unsigned v = 0;
        if (std::sscanf(e.couleur.c_str() + 1, "%6x", &v) != 1)
            return [NSColor secondaryLabelColor];
        return [NSColor colorWithSRGBRed:((v >> 16) & 0xff) / 255.0
                                   green:((v >> 8) & 0xff) / 255.0
                                    blue:(v & 0xff) / 255.0
                                   alpha:1.0];
    }

    // A template image: drawn black, tinted by the system for a light or a dark bar.
    bool poser_logo(const std::string &ressources) {
        std::optional<std::string> chemin = chemin_icone_barre(ressources);
        if (!chemin)
            return false;
        NSImage *image = [[[NSImage alloc]
            initWithContentsOfFile:[NSString stringWithUTF8String:chemin->c_str()]] autorelease];
        if (!image)
            return false;
        [image setTemplate:YES];
        [image setSize:NSMakeSize(18, 18)];
        [bouton_ setImage:image];
        [bouton_ setImagePosition:NSImageLeft];
        return true;
    }

    // The menu is attached only while it shows: attached, it would open on every click and the
    // left click would no longer toggle the window.
    void ouvrir_menu() {
        @try {
            [item_ setMenu:menu_];
            [bouton_ performClick:nil];
        } @catch (NSException *) {
        } @
        try {
            [item_ setMenu:nil];
        } @catch (NSException *) {
        }
    }

    NSStatusBar *barre_ = nil;
    NSStatusItem *item_ = nil;
    NSStatusBarButton *bouton_ = nil;
    NSFont *fonte_ = nil;
    bool image_ok_ = false;
    VeltoraActionsBarre *actions_ = nil;
    NSMenu *menu_ = nil;
    NSMenuItem *entree_bascule_ = nil;
};

} // namespace veltora

@implementation VeltoraActionsBarre
// An exception escaping into AppKit would end the process.
- (void)demander:(const char *)commande {
    try {
        if (demander)
            demander(commande);
    } catch (...) {
    }
}
- (void)basculer:(id)sender {
    (void)sender;
    [self demander:"basculer"];
}
- (void)passer:(id)sender {
    (void)sender;
    [self demander:"passer"];
}
- (void)remettre:(id)sender {
    (void)sender;
    [self demander:"remettre"];
}
- (void)fenetre:(id)sender {
    (void)sender;
    [self demander:"fenetre"];
}
- (void)ramener:(id)sender {
    (void)sender;
    [self demander:"ramener"];
}
- (void)quitter:(id)sender {
    (void)sender;
    [self demander:"quitter"];
}
- (void)clic:(id)sender {
    (void)sender;
    try {
        if (barre)
            barre->au_clic();
    } catch (...) {
    }
}
@end

namespace veltora {

std::unique_ptr<ElementBarre> creer_element_barre(ElementBarre::Demande demander,
                                                  const std::string &ressources) {
    return std::make_unique<ElementBarreMac>(std::move(demander), ressources);
}

bool vivre_dans_la_barre(bool discret) {
    @try {
        return [NSApp setActivationPolicy:discret ? NSApplicationActivationPolicyAccessory
                                                  : NSApplicationActivationPolicyRegular];
    } @catch (NSException *) {
        return false;
    }
}

void mettre_au_premier_plan() {
    @try {
        [NSApp activateIgnoringOtherApps:YES];
    } @catch (NSException *) {
    }
}

} // namespace veltora
