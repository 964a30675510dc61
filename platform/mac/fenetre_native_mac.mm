// The native window behind a toolkit window, found by its current title.
#include "platform/shared/fenetre_native.h"

#import <AppKit/AppKit.h>
#include <QWidget>

namespace veltora {

namespace {

NSWindow *fenetre_cocoa(QWidget *fenetre) {
    if (!fenetre)
        return nil;
    @try {
        NSString *titre = fenetre->windowTitle().toNSString();
        for (NSWindow *w in [[NSApplication sharedApplication] windows])
            if ([[w title] isEqualToString:titre])
                return w;
    } @catch (NSException *) {
    }
    return nil;
}

} // namespace

bool arrondir_fenetre(QWidget *fenetre, double rayon) {
    NSWindow *w = fenetre_cocoa(fenetre);
    if (!w)
        return false;
    @try {
        [w setOpaque:NO];
        [w setBackgroundColor:[NSColor clearColor]];
        NSView *v = [w contentView];
        [v setWantsLayer:YES];
        v.layer.cornerRadius = rayon;
        v.layer.masksToBounds = YES;
        return true;
    } @catch (NSException *) {
        return false;
    }
}

void rafraichir_ombre(QWidget *fenetre) {
    NSWindow *w = fenetre_cocoa(fenetre);
    if (!w)
        return;
    @try {
        [w invalidateShadow];
        [w display];
    } @catch (NSException *) {
    }
}

bool enlever_ombre_fenetre(QWidget *fenetre, bool fond_clair) {
    NSWindow *w = fenetre_cocoa(fenetre);
    if (!w)
        return false;
    @try {
        [w setHasShadow:NO];
        if (fond_clair) {
            [w setOpaque:NO];
            [w setBackgroundColor:[NSColor clearColor]];
        }
        [w invalidateShadow];
        return true;
    } @catch (NSException *) {
        return false;
    }
}

bool suivre_tous_les_bureaux(QWidget *fenetre) {
    NSWindow *w = fenetre_cocoa(fenetre);
    if (!w)
        return false;
    @try {
        [w setCollectionBehavior:[w collectionBehavior] |
                                 NSWindowCollectionBehaviorCanJoinAllSpaces |
                                 NSWindowCollectionBehaviorStationary |
                                 NSWindowCollectionBehaviorFullScreenAuxiliary];
        return true;
    } @catch (NSException *) {
        return false;
    }
}

BornesEcran ecran_sous_le_pointeur(int x, int y, int largeur, int hauteur) {
    std::vector<CadreCocoa> cadres;
    @try {
        for (NSScreen *s in [NSScreen screens]) {
            NSRect f = [s frame];
            cadres.push_back({f.origin.x, f.origin.y, f.size.width, f.size.height});
        }
    } @catch (NSException *) {
        return {0, 0, largeur, hauteur};
    }
    return ecran_cocoa_sous(cadres, x, y, largeur, hauteur);
}

} // namespace veltora
