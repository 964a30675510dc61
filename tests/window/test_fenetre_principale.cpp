/*
 * Runs the real main window on fake timers and checks what a user meets: positions, views and
 * tabs, keys, window height, pixel colours and accessible names. A change in the content reaches
 * the window in two stages: posted layout events climb to the top and ask for a new height, then a
 * zero-delay timer does the resize. The fixture's inactif() runs both, so tests call it before
 * measuring; the burst test runs them apart to see that many requests end in one resize.
 */
#include "../controls/evenements.h"
#include "controls/lien_entete.h"
#include "support/fakes.h"
#include "window/anneau.h"
#include "window/boutons_minuteur.h"
#include "window/chrome.h"
#include "window/elements.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/geometrie.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// The view reference is taken from win, so it is declared after it, and win after the clock and
// timers it receives. The constructor ends with inactif(), so tests begin with the window already
// laid out.
struct Fenetre : ::testing::Test {
    FakeClock clock;
    FakeTimers timers{clock};
    FenetrePrincipale win{timers, clock, palette_theme("light"), false};
    VueAccueil& accueil = *win.accueil();

    Fenetre() {
        win.apply_theme(teintes_fenetre("light", "work", nullptr));
        accueil.set_note(QStringLiteral("Pause longue toutes les 4 sessions"));
        win.show();
        inactif();
    }
    // A few turns of the event loop: a size change climbs one layout level per turn before
    // the window hears of it; then the timers that are due.
    void inactif() {
        // Events come first because the layout's request is what arms the timer; advancing before
        // them would find nothing due.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::sendPostedEvents();
        timers.advance(0);
    }
    QRect dans_la_fenetre(QWidget* w) { return QRect(w->mapTo(&win, QPoint(0, 0)), w->size()); }
    // Where a label's text stands: the bottom of its box, all captions sharing one font.
    int base(QLabel* l) { return dans_la_fenetre(l).bottom(); }
};

} // namespace

TEST_F(Fenetre, ColumnsRingAndCaptions) {
    EXPECT_EQ(win.width(), LARGEUR_FENETRE);
    EXPECT_EQ(dans_la_fenetre(accueil.colonnes()).x(), MARGE_FENETRE);
    EXPECT_EQ(accueil.colonnes()->width(), LARGEUR_CONTENU);
    // The widths and the gap add up to 236 + 28 + 368 = 632. QRect::right() is x + width - 1, and
    // bottom() likewise, which explains the 1 added or taken off in these checks.
    QRect g = dans_la_fenetre(accueil.colonne_gauche());
    QRect d = dans_la_fenetre(accueil.colonne_droite());
    EXPECT_EQ(g.width(), 236);
    EXPECT_EQ(d.width(), 368);
    EXPECT_EQ(d.x() - (g.x() + g.width()), 28);
    EXPECT_EQ(d.right(), MARGE_FENETRE + LARGEUR_CONTENU - 1);
    EXPECT_EQ(g.y(), d.y()); // both aligned at the top

    // The 220 px ring is centred in its column: 8 + 220 + 8 = 236.
    QRect anneau = dans_la_fenetre(accueil.anneau());
    EXPECT_EQ(anneau.size(), QSize(220, 220));
    EXPECT_EQ(anneau.x() - g.x(), 8);
    EXPECT_EQ(g.right() - anneau.right(), 8);

    // The start button is wider than reset, 60 against 44, yet their captions share one line, 6 px
    // below each button: the two are therefore aligned at the bottom.
    BoutonsMinuteur& b = *accueil.boutons();
    EXPECT_EQ(b.demarrer()->width(), 60);
    EXPECT_EQ(b.reset()->width(), 44);
    EXPECT_EQ(base(b.legende_reset()), base(b.legende_demarrer()));
    EXPECT_EQ(base(b.legende_passer()), base(b.legende_demarrer()));
    EXPECT_EQ(b.legende_demarrer()->text(), "Demarrer");
    // Each caption 6 px under its own button.
    EXPECT_EQ(dans_la_fenetre(b.legende_reset()).y() - dans_la_fenetre(b.reset()).bottom() - 1, 6);
    EXPECT_EQ(
        dans_la_fenetre(b.legende_demarrer()).y() - dans_la_fenetre(b.demarrer()).bottom() - 1, 6);
    // The captions stay on their line when the start button changes.
    b.set_bouton_principal("pause", "Pause");
    inactif();
    EXPECT_EQ(base(b.legende_reset()), base(b.legende_demarrer()));
    EXPECT_EQ(b.demarrer()->glyphe(), "pause");

    // Nothing cut off: the page ends 20 px under the last region.
    EXPECT_EQ(win.height(), dans_la_fenetre(accueil.note()).bottom() + 1 + MARGE_HAUT);
}

TEST_F(Fenetre, SwitchingViewsKeepsBothAsTheyWere) {
    // Gives the home view a recognisable state, so that coming back can show it was hidden and not
    // rebuilt.
    accueil.set_phase(QStringLiteral("Pause"));
    accueil.anneau()->set_etendue(-90);
    accueil.anneau()->dessine_horloge(QStringLiteral("03:12"));
    Anneau* anneau = accueil.anneau();
    LienEntete& lien = *win.entete()->lien();
    int hauteur_accueil = win.height();

    presser(&lien, centre(&lien)); // the header link
    inactif();
    EXPECT_TRUE(win.reglages_ouverts());
    EXPECT_TRUE(accueil.isHidden());
    EXPECT_EQ(lien.texte(), "Accueil");
    EXPECT_EQ(lien.icone(), "maison");
    EXPECT_EQ(win.reglages()->groupe_actif(), "minuteur");
    EXPECT_EQ(win.reglages()->onglets()->width(), LARGEUR_CONTENU);
    EXPECT_EQ(dans_la_fenetre(win.reglages()->onglets()).y(),
              dans_la_fenetre(win.entete()).bottom() + 1 + VueReglages::ESPACE_HAUT);
    EXPECT_NE(win.height(), hauteur_accueil); // the window follows the shorter view
    EXPECT_EQ(win.height(), win.chrome().hauteur_voulue());
    // The tab is changed just before leaving, to be found again at the last opening.
    win.reglages()->montrer_groupe("suivi");
    win.montrer_reglages(); // already shown: nothing
    EXPECT_TRUE(win.reglages_ouverts());

    win.basculer_reglages();
    inactif();
    EXPECT_FALSE(win.reglages_ouverts());
    EXPECT_TRUE(win.reglages()->isHidden());
    EXPECT_EQ(accueil.anneau(), anneau); // not rebuilt
    EXPECT_EQ(accueil.phase()->text(), "Pause");
    EXPECT_EQ(anneau->etendue(), -90);
    EXPECT_EQ(anneau->horloge(), "03:12");
    EXPECT_EQ(lien.texte(), "Réglages");
    EXPECT_EQ(lien.icone(), "roue");
    EXPECT_EQ(win.height(), hauteur_accueil);
    win.cacher_reglages(); // already home: nothing
    EXPECT_FALSE(win.reglages_ouverts());

    win.basculer_reglages();
    EXPECT_EQ(win.reglages()->groupe_actif(), "suivi"); // the tab shown survives
    EXPECT_EQ(win.reglages()->onglets()->actif(), "suivi");
}

TEST_F(Fenetre, TabsShowOnlyTheirCards) {
    VueReglages& r = *win.reglages();
    auto* a = new QWidget;
    // The heights differ by 10 px so that the change of card can be read in the window's height
    // below, h + 10.
    a->setFixedHeight(40);
    auto* b = new QWidget;
    b->setFixedHeight(50);
    r.ajouter_carte("minuteur", a);
    r.ajouter_carte("alertes", b);
    win.montrer_reglages();
    inactif();
    EXPECT_TRUE(a->isVisibleTo(&win));
    EXPECT_FALSE(b->isVisibleTo(&win));
    int h = win.height();
    // Index 3 is the Alertes tab; the point lies 20 px in from its left bound.
    presser(r.onglets(), QPointF(r.onglets()->bornes(3).first + 20, 18)); // "Alertes"
    inactif();
    EXPECT_EQ(r.groupe_actif(), "alertes");
    EXPECT_FALSE(a->isVisibleTo(&win));
    EXPECT_TRUE(b->isVisibleTo(&win));
    EXPECT_EQ(win.height(), h + 10);
    r.montrer_groupe("inconnu");
    EXPECT_EQ(r.groupe_actif(), "alertes");
}

TEST_F(Fenetre, NamedCardsStandInTheirTabsOrderWhateverTheOrderTheyCome) {
    VueReglages& r = *win.reglages();
    auto* voix = new QWidget;
    auto* pendant = new QWidget;
    auto* discretion = new QWidget;
    auto* libre = new QWidget;
    // Cards are given out of order on purpose; the view must arrange them as pendant, discretion,
    // voix, then the unnamed one.
    r.placer_carte("voix", voix);
    r.ajouter_carte("alertes", libre); // unnamed: at the end
    r.placer_carte("discretion", discretion);
    r.placer_carte("pendant", pendant);
    // A name the view does not know adds no card to this tab, which is why four are counted below.
    // The widget is given the window as parent, so that it has an owner in any case.
    r.placer_carte("inconnue", new QWidget(&win));
    // The list holds the widgets that the view puts around the cards, hence the comparison with
    // each card's parent.
    const std::vector<QWidget*>& c = r.cartes("alertes");
    ASSERT_EQ(c.size(), 4u);
    EXPECT_EQ(pendant->parentWidget(), c[0]);
    EXPECT_EQ(discretion->parentWidget(), c[1]);
    EXPECT_EQ(voix->parentWidget(), c[2]);
    EXPECT_EQ(libre->parentWidget(), c[3]);
    r.montrer_groupe("alertes");
    // Positions are read after showing and layout, to check that the list order is also the order
    // from top to bottom.
    win.montrer_reglages();
    inactif();
    EXPECT_LT(c[0]->y(), c[1]->y());
    EXPECT_LT(c[1]->y(), c[2]->y());
    EXPECT_LT(c[2]->y(), c[3]->y());
}

TEST_F(Fenetre, KeysRunTheirOperationWhateverTheShift) {
    int n = 0;
    win.lier_touche(Qt::Key_R, [&] { ++n; });
    QTest::keyClick(&win, Qt::Key_R);
    // Shift is ignored, so a capital R runs the same operation; with Control the key no longer
    // matches, and T has nothing bound.
    QTest::keyClick(&win, Qt::Key_R, Qt::ShiftModifier);
    EXPECT_EQ(n, 2);
    QTest::keyClick(&win, Qt::Key_R, Qt::ControlModifier);
    QTest::keyClick(&win, Qt::Key_T);
    EXPECT_EQ(n, 2);
}

TEST_F(Fenetre, HeightFollowsContentOnceForABurst) {
    int redimensionnements = 0;
    // Counts the resizes the window receives. Returning false from the filter lets the event go on
    // to the window, so its behaviour is unchanged.
    struct Compte : QObject {
        int& n;
        explicit Compte(int& c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize) ++n;
            return false;
        }
    } compte(redimensionnements);
    win.installEventFilter(&compte);
    int avant = win.height();

    // A later region (here a 400 px block where the intention goes) makes the right column
    // the taller one.
    auto* bloc = new QWidget(accueil.colonne_droite());
    bloc->setFixedSize(LARGEUR_COLONNE_D, 400);
    accueil.pile_droite()->insertWidget(1, bloc);
    for (int i = 0; i < 10; ++i)
        win.chrome().ajuster_hauteur();
    EXPECT_TRUE(win.chrome().ajustement_en_attente());
    EXPECT_EQ(timers.armed(), 1u);
    // The events are delivered without moving the clock, so the layout asks for a height while a
    // request is already pending; it must not arm a second timer.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::sendPostedEvents();
    EXPECT_EQ(timers.armed(), 1u); // the layout's own request joined the burst
    EXPECT_EQ(redimensionnements, 0);
    timers.advance(0);
    EXPECT_EQ(redimensionnements, 1);
    EXPECT_FALSE(win.chrome().ajustement_en_attente());
    EXPECT_GT(win.height(), avant);
    EXPECT_EQ(win.height(), win.chrome().hauteur_voulue());
    EXPECT_EQ(win.width(), LARGEUR_FENETRE);

    // Hiding it again, without anyone asking: the layout's request is enough.
    bloc->hide();
    inactif();
    EXPECT_EQ(win.height(), avant);
    EXPECT_EQ(redimensionnements, 2);
    // The filter is a local that dies before the fixture's window, so it is taken off first.
    win.removeEventFilter(&compte);
}

namespace {

struct CasCouleurs {
    const char* theme;
    const char* phase;
};

// Joins the fixture to the parameter interface, which lets a TEST_P use both win and GetParam().
class Couleurs : public Fenetre, public ::testing::WithParamInterface<CasCouleurs> {};

} // namespace

TEST_P(Couleurs, AccentInkAndSurfacesReadFromThePixels) {
    const auto [theme, phase] = GetParam();
    TeintesFenetre t = teintes_fenetre(theme, phase, nullptr);
    win.apply_theme(t);
    accueil.anneau()->set_etendue(-180);
    accueil.anneau()->dessine_horloge(QStringLiteral("12:30"));
    QImage img = rendu(&win);
    const Palette& p = t.palette;

    EXPECT_EQ(hex(img, 3, 3), p.bg);
    QRect a = dans_la_fenetre(accueil.anneau());
    // The ring's box is 220 px wide: 110 is its centre and 105 the radius at which the stroke is
    // read, so x + 215 is 3 o'clock and x + 5 is 9 o'clock. With half a turn done, the right side
    // has the accent and the left the track colour.
    EXPECT_EQ(hex(img, a.x() + 110 + 105, a.y() + 110), t.accent); // 3 o'clock: done
    EXPECT_EQ(hex(img, a.x() + 5, a.y() + 110), p.track);          // 9 o'clock: to come
    // Text is searched for inside an area, not read at one point, because where a glyph's pixels
    // fall depends on the font.
    EXPECT_TRUE(contient(img, QRect(a.x() + 30, a.y() + 60, 160, 60), p.text, 2));

    // 8 px in from the edge is fill, clear of the glyph; taking 20 px off each side of the 60 px
    // wide button leaves the middle, where the glyph is.
    QRect d = dans_la_fenetre(accueil.boutons()->demarrer());
    EXPECT_EQ(hex(img, d.x() + 8, d.center().y()), t.accent); // primary fill
    EXPECT_TRUE(contient(img, d.adjusted(20, 20, -20, -20), encre_sur(t.accent), 2));
    QRect r = dans_la_fenetre(accueil.boutons()->reset());
    EXPECT_EQ(hex(img, r.x() + 6, r.center().y()), p.elevated); // secondary fill
    EXPECT_TRUE(contient(img, dans_la_fenetre(accueil.boutons()->legende_reset()), p.muted,
                         TOL_PETIT_TEXTE));

    EXPECT_TRUE(contient(img, dans_la_fenetre(accueil.phase()), t.accent, 2));
    EXPECT_EQ(hex(img, dans_la_fenetre(accueil.point_phase()).center().x(),
                  dans_la_fenetre(accueil.point_phase()).center().y()),
              t.accent);
    EXPECT_TRUE(contient(img, dans_la_fenetre(win.entete()->titre()), p.text, 2));
    EXPECT_TRUE(contient(img, dans_la_fenetre(win.entete()->quitter()), p.muted, TOL_PETIT_TEXTE));
    EXPECT_TRUE(contient(img, dans_la_fenetre(win.entete()->lien()), t.accent, 2));
    EXPECT_TRUE(contient(img, dans_la_fenetre(accueil.legende()), t.phases.at("dej"), 2));
}

INSTANTIATE_TEST_SUITE_P(Themes, Couleurs,
                         ::testing::Values(CasCouleurs{"light", "short"},
                                           CasCouleurs{"dark", "work"},
                                           CasCouleurs{"dark", "long"}),
                         [](const auto& i) {
                             return std::string(i.param.theme) + "_" + i.param.phase;
                         });

TEST_F(Fenetre, AScreenReaderFindsControlsByTheirTextAndPressesThem) {
    int demarrages = 0;
    accueil.boutons()->sur_toggle = [&] { ++demarrages; };
    QAccessibleInterface* demarrer = accessible_nomme(&win, "Demarrer", QAccessible::Button);
    ASSERT_NE(demarrer, nullptr);
    EXPECT_TRUE(presser_accessible(demarrer));
    EXPECT_EQ(demarrages, 1);
    // The interface found earlier is asked again, so the name has to follow the caption and not
    // stay as it was at the first lookup.
    accueil.boutons()->set_bouton_principal("pause", "Pause"); // named after its caption
    EXPECT_EQ(demarrer->text(QAccessible::Name), "Pause");
    EXPECT_NE(accessible_nomme(&win, "Reset", QAccessible::Button), nullptr);
    QAccessibleInterface* horloge = accessible_nomme(&win, accueil.anneau()->horloge());
    ASSERT_NE(horloge, nullptr);
    EXPECT_EQ(horloge->role(), QAccessible::StaticText);

    // The header link is named after the view it leads to, so the way back is found under Accueil.
    ASSERT_TRUE(presser_accessible(accessible_nomme(&win, "Réglages", QAccessible::Button)));
    inactif();
    EXPECT_TRUE(win.reglages_ouverts());
    QAccessibleInterface* alertes = accessible_nomme(&win, "Alertes", QAccessible::PageTab);
    ASSERT_NE(alertes, nullptr);
    EXPECT_TRUE(presser_accessible(alertes));
    EXPECT_EQ(win.reglages()->groupe_actif(), "alertes");
    EXPECT_TRUE(alertes->state().selected);

    ASSERT_TRUE(presser_accessible(accessible_nomme(&win, "Accueil", QAccessible::Button)));
    inactif();
    EXPECT_FALSE(win.reglages_ouverts());
}
