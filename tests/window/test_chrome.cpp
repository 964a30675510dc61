/*
 * Tests how the window is sized, raised above others, placed under the menu-bar icon, shown at
 * start-up, dragged and given a fresh shadow. Requests arm timers on a fake clock, so a test
 * checks that nothing has happened just before a deadline, advances to it and looks at the real Qt
 * widget. Callbacks set on the chrome count what it asked for.
 */
#include "../controls/evenements.h"
#include "support/fakes.h"
#include "window/chrome.h"
#include "window/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// Members are built in this order and destroyed in reverse: the chrome takes the window and the
// timers, so both come before it. The content has the window as parent and is deleted by it.
struct Chrome : ::testing::Test {
    FakeClock clock;
    FakeTimers timers{clock};
    QWidget fenetre;
    QWidget* contenu = new QWidget(&fenetre);
    ChromeFenetre chrome{&fenetre, timers, false};
    int montree = 0;

    Chrome() {
        auto* v = new QVBoxLayout(&fenetre);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(contenu);
        contenu->setFixedHeight(300);
        chrome.on_shown = [this] { ++montree; };
    }
    // A widget has no native window handle until one is created, so the handle is checked before
    // its flags are read.
    bool dessus() const {
        return fenetre.windowHandle() &&
               fenetre.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    }
};

} // namespace

TEST_F(Chrome, OneResizeAtTheIdleMomentForManyRequests) {
    for (int i = 0; i < 10; ++i)
        chrome.ajuster_hauteur();
    EXPECT_EQ(timers.armed(), 1u);
    EXPECT_EQ(timers.delays, std::vector<int>{0});
    EXPECT_EQ(chrome.redimensionnements(), 0);
    timers.advance(0);
    EXPECT_EQ(chrome.redimensionnements(), 1);
    EXPECT_EQ(fenetre.size(), QSize(LARGEUR_FENETRE, 300));
    EXPECT_EQ(fenetre.minimumSize(), fenetre.maximumSize()); // no resizing by hand
    chrome.ajuster_hauteur();                                // nothing changed: no resize
    timers.advance(0);
    EXPECT_EQ(chrome.redimensionnements(), 1);
}

TEST_F(Chrome, BriefRaiseShowsAHiddenWindowAboveAllFor1200Ms) {
    fenetre.show();
    fenetre.hide(); // "Reduire"
    chrome.raise_window();
    EXPECT_TRUE(fenetre.isVisible());
    EXPECT_TRUE(dessus());
    timers.advance(1.1);
    EXPECT_TRUE(dessus());
    // The first deadline, at 1.2 s, has to be replaced: 2.2 s after the first raise the window is
    // still on top, and it comes down 1.21 s after the second.
    chrome.raise_window(); // a second change in the meantime starts the 1.2 s again
    timers.advance(1.1);
    EXPECT_TRUE(dessus());
    timers.advance(0.11);
    EXPECT_FALSE(dessus());
    EXPECT_TRUE(fenetre.isVisible()); // and then it stays
    EXPECT_EQ(timers.armed(), 0u);
}

TEST_F(Chrome, VisibleMeansShownAndNotMinimised) {
    EXPECT_FALSE(chrome.fenetre_visible());
    fenetre.show();
    EXPECT_TRUE(chrome.fenetre_visible());
    // Qt still reports a minimised widget as visible, so isVisible() alone would give the wrong
    // answer here.
    fenetre.showMinimized();
    EXPECT_FALSE(chrome.fenetre_visible());
    chrome.show_main();
    EXPECT_TRUE(chrome.fenetre_visible());
}

TEST_F(Chrome, ShowingPlacesUnderTheIconOnlyWhenThereIsOne) {
    fenetre.setFixedSize(LARGEUR_FENETRE, 300);
    fenetre.move(40, 50);
    chrome.show_main();
    EXPECT_EQ(fenetre.pos(), QPoint(40, 50)); // no menu-bar item: it stays where it was
    EXPECT_GE(montree, 1);                    // and the face is drawn afresh

    // The free function works in coordinates relative to the screen, with the icon at (700, 24).
    // The screen's origin is added to the anchor here and to the expected position below, so the
    // test also holds on a screen that does not start at (0, 0).
    QRect ecran = QGuiApplication::primaryScreen()->geometry();
    chrome.ancre_barre = [&] {
        return std::optional<QPointF>(QPointF(ecran.x() + 700, ecran.y() + 24));
    };
    fenetre.hide();
    chrome.show_main();
    Position attendue = poser_sous_la_barre(700, 24, 300, ecran.width(), ecran.height());
    EXPECT_EQ(fenetre.pos(), QPoint(ecran.x() + attendue.x, ecran.y() + attendue.y));

    chrome.ancre_barre = [] { return std::optional<QPointF>(); }; // no answer from the item
    EXPECT_FALSE(chrome.poser_sous_la_barre());
}

TEST_F(Chrome, StartUpTimers) {
    int redessins = 0;
    chrome.redessiner = [&] { ++redessins; };
    chrome.armer_demarrage();
    timers.advance(0.149);
    EXPECT_EQ(redessins, 0);
    EXPECT_FALSE(fenetre.isVisible());
    timers.advance(0.001);
    EXPECT_EQ(redessins, 1); // the first paint shows and redraws
    EXPECT_TRUE(fenetre.isVisible());
    timers.advance(0.07);
    EXPECT_EQ(fenetre.height(), 300); // the first height at 220 ms
}

TEST(ChromeEpure, DraggedByItsHandlesAndOneShadowRefreshPerBurst) {
    FakeClock clock;
    FakeTimers timers{clock};
    QWidget fenetre;
    ChromeFenetre chrome{&fenetre, timers, true};
    auto* entete = new QWidget(&fenetre);
    auto* titre = new QWidget(entete);
    entete->setGeometry(0, 0, 300, 40);
    titre->setGeometry(10, 10, 60, 20);
    rendre_deplacable(&fenetre, {entete, titre});
    fenetre.resize(300, 200);
    fenetre.move(100, 100);
    fenetre.show();
    int ombres = 0;
    chrome.rafraichir_ombre = [&] { ++ombres; };

    // Qt reports NoButton as the button of a move; a drag is recognised by the buttons held, which
    // tenu sets.
    auto glisser = [](QWidget* w, QEvent::Type type, QPointF global, bool tenu) {
        QMouseEvent e(type, w->mapFromGlobal(global), global,
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      tenu ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    };
    // From (500, 500) to (530, 510) is +30, +10, which takes the window from (100, 100) to (130,
    // 110); the title then goes on from there with +10, -5.
    glisser(entete, QEvent::MouseButtonPress, {500, 500}, true);
    glisser(entete, QEvent::MouseMove, {530, 510}, true);
    EXPECT_EQ(fenetre.pos(), QPoint(130, 110));
    glisser(titre, QEvent::MouseMove, {540, 505}, true); // the position is shared by the handles
    EXPECT_EQ(fenetre.pos(), QPoint(140, 105));
    glisser(entete, QEvent::MouseMove, {600, 600}, false); // button up: nothing moves
    EXPECT_EQ(fenetre.pos(), QPoint(140, 105));

    // The clock stands still during the three resizes, so they form one burst, and the shadow is
    // refreshed once, 60 ms later.
    for (int h : {210, 220, 230})
        fenetre.resize(300, h);
    timers.advance(0.059);
    EXPECT_EQ(ombres, 0);
    timers.advance(0.001);
    EXPECT_EQ(ombres, 1);
}
