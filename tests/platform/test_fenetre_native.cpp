#include "platform/shared/fenetre_native.h"

#include <gtest/gtest.h>

namespace veltora {
namespace {

TEST(FenetreNative, EcranCocoaSousLePointeur) {
    // main screen 1440 x 900; a second to its right, taller, whose top is 200 px higher
    std::vector<CadreCocoa> cadres{{0, 0, 1440, 900}, {1440, -100, 1920, 1200}};
    EXPECT_EQ(ecran_cocoa_sous(cadres, 1500, 50, 1440, 900), (BornesEcran{1440, 0, 1920, 1200}));
    EXPECT_EQ(ecran_cocoa_sous(cadres, 100, 250, 1440, 900), (BornesEcran{0, 200, 1440, 900}));
    // outside every screen, and no screens at all: the default
    EXPECT_EQ(ecran_cocoa_sous(cadres, 100, 50, 1440, 900), (BornesEcran{0, 0, 1440, 900}));
    EXPECT_EQ(ecran_cocoa_sous({}, 10, 10, 800, 600), (BornesEcran{0, 0, 800, 600}));
    // a screen above the main one sets the top of everything
    std::vector<CadreCocoa> dessus{{0, 0, 1440, 900}, {0, 900, 1280, 800}};
    EXPECT_EQ(ecran_cocoa_sous(dessus, 10, 10, 1440, 900), (BornesEcran{0, 0, 1280, 800}));
    EXPECT_EQ(ecran_cocoa_sous(dessus, 10, 810, 1440, 900), (BornesEcran{0, 800, 1440, 900}));
}

TEST(FenetreNative, EcranContenantEtServicesAbsents) {
    std::vector<BornesEcran> ecrans{{0, 0, 1440, 900}, {-1920, 0, 1920, 1080}};
    EXPECT_EQ(ecran_contenant(ecrans, -5, 1000, 1440, 900), ecrans[1]);
    EXPECT_EQ(ecran_contenant(ecrans, 1440, 10, 1440, 900), (BornesEcran{0, 0, 1440, 900}));
#ifndef __APPLE__
    EXPECT_FALSE(arrondir_fenetre(nullptr));
    EXPECT_FALSE(enlever_ombre_fenetre(nullptr));
    EXPECT_FALSE(suivre_tous_les_bureaux(nullptr));
#endif
}

} // namespace
} // namespace veltora
