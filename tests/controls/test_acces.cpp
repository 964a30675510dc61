// What assistive technologies read of the drawn controls, and what their press does.
#include "controls/case_etat.h"
#include "controls/circle_button.h"
#include "controls/curseur.h"
#include "controls/nuancier.h"
#include "controls/onglets_reglages.h"
#include "controls/pilule.h"
#include "controls/pilule_rythme.h"
#include "controls/rail_rapide.h"
#include "controls/switch.h"
#include "evenements.h"
#include "support/fakes.h"

#include <QAccessibleValueInterface>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

const Palette& SOMBRE = palette_theme("dark");

} // namespace

TEST(Acces, ButtonsAreNamedByTheirTextAndPressRunsTheirCommand) {
    FakeClock clock;
    // The clock, the timers and the counters are declared before the page so that they outlive the
    // buttons, which the page deletes as its children.
    FakeTimers timers{clock};
    int pilule = 0, rond = 0, rythme = 0;
    QWidget page;
    auto* v = new QVBoxLayout(&page);
    v->addWidget(new Pilule(
        &page, "Passer", [&] { ++pilule; }, SOMBRE));
    v->addWidget(new PiluleRythme(
        &page, "Classique", 25, 5, true, [&] { ++rythme; }, SOMBRE));
    auto* bouton = new CircleButton(
        &page, timers, clock, "lecture", [&] { ++rond; }, SOMBRE, true);
    v->addWidget(bouton);
    page.show();

    // Looked up by name alone, so that a wrong role shows up in the check below rather than as a
    // missing element.
    QAccessibleInterface* p = accessible_nomme(&page, "Passer");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->role(), QAccessible::Button);
    EXPECT_TRUE(presser_accessible(p));
    EXPECT_EQ(pilule, 1);

    QAccessibleInterface* r = accessible_nomme(&page, "Classique", QAccessible::Button);
    ASSERT_NE(r, nullptr);
    // The name holds only the label; the work and break lengths are left to the description.
    EXPECT_EQ(r->text(QAccessible::Description), "25 / 5");
    EXPECT_TRUE(presser_accessible(r));
    EXPECT_EQ(rythme, 1);

    // Without a caption the round button is read by its pictogram; its owner may name it.
    ASSERT_NE(accessible_nomme(&page, "Lecture", QAccessible::Button), nullptr);
    // The owner's name replaces the one derived from the pictogram, so the button has to be looked
    // up again.
    bouton->setAccessibleName("Demarrer");
    QAccessibleInterface* b = accessible_nomme(&page, "Demarrer", QAccessible::Button);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(presser_accessible(b));
    // The fake time has not moved since the press, so the command does not wait for a timer as a
    // pointer click may have to.
    EXPECT_EQ(rond, 1);
}

TEST(Acces, SwitchIsACheckBoxThatFollowsItsState) {
    FakeClock clock;
    FakeTimers timers{clock};
    std::vector<bool> recus;
    Switch s(
        nullptr, timers, clock, false, [&](bool on) { recus.push_back(on); }, SOMBRE);
    // The switch has no text of its own here, so the test gives it the name it will be searched
    // by.
    s.setAccessibleName("Mode sombre");
    QAccessibleInterface* i = accessible_nomme(&s, "Mode sombre");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::CheckBox);
    EXPECT_TRUE(i->state().checkable);
    EXPECT_FALSE(i->state().checked);
    EXPECT_TRUE(presser_accessible(i));
    // One press reports the new state once, not the one being left.
    EXPECT_EQ(recus, std::vector<bool>{true});
    // The interface obtained at the start is kept throughout: its state must be read from the
    // control at each call, not frozen when it was created.
    EXPECT_TRUE(i->state().checked);
    s.set(false); // the owner's change shows too
    EXPECT_FALSE(i->state().checked);
}

// The tabs are not widgets but parts of one drawn bar, so the bar has to supply their parent,
// index, box and state itself.
TEST(Acces, TabsArePartsNamedByTheirLabels) {
    std::vector<std::string> choix;
    OngletsReglages o(
        nullptr, {{"minuteur", "Minuteur"}, {"pauses", "Pauses"}, {"alertes", "Alertes"}},
        [&](const std::string& k) { choix.push_back(k); }, SOMBRE, 300);
    o.show();
    QAccessibleInterface* barre = QAccessible::queryAccessibleInterface(&o);
    ASSERT_NE(barre, nullptr);
    EXPECT_EQ(barre->role(), QAccessible::PageTabList);
    EXPECT_EQ(barre->childCount(), 3);

    QAccessibleInterface* alertes = accessible_nomme(&o, "Alertes");
    QAccessibleInterface* minuteur = accessible_nomme(&o, "Minuteur");
    ASSERT_NE(alertes, nullptr);
    ASSERT_NE(minuteur, nullptr);
    EXPECT_EQ(alertes->role(), QAccessible::PageTab);
    EXPECT_EQ(alertes->parent(), barre);
    // Indexes follow the order of the labels, from 0.
    EXPECT_EQ(barre->indexOfChild(alertes), 2);
    EXPECT_TRUE(minuteur->state().selected);
    EXPECT_FALSE(alertes->state().selected);
    // Its box is the tab's, so a reader's pointer lands on it.
    QRect zone = alertes->rect();
    // Accessible boxes are in screen coordinates, hence the conversion before asking the bar which
    // tab is there.
    EXPECT_EQ(o.onglet_en(o.mapFromGlobal(zone.center())), 2);
    // Compared by pointer: the bar must hand back the same interface for a tab however it is
    // reached.
    EXPECT_EQ(barre->childAt(zone.center().x(), zone.center().y()), alertes);

    // True only says that a press was offered and sent; the empty list below shows that it had no
    // effect.
    EXPECT_TRUE(presser_accessible(minuteur)); // the active tab: nothing, as a click
    EXPECT_TRUE(choix.empty());
    EXPECT_TRUE(presser_accessible(alertes));
    EXPECT_EQ(choix, std::vector<std::string>{"alertes"});
    EXPECT_FALSE(alertes->state().selected); // the owner moves the highlight
    o.marquer("alertes");
    EXPECT_TRUE(alertes->state().selected);
    EXPECT_FALSE(minuteur->state().selected);
}

TEST(Acces, RailStepsTilesAndSwatches) {
    std::vector<int> pas;
    RailRapide rail(
        nullptr, {-5, -1, 1, 5}, [&](int p) { pas.push_back(p); }, SOMBRE, 300);
    rail.set_valeur("25 min");
    // The label uses the minus sign U+2212. Names are compared exactly, so a plain hyphen would
    // not find it.
    QAccessibleInterface* moins = accessible_nomme(&rail, QStringLiteral("\u22125"));
    ASSERT_NE(moins, nullptr);
    // Until the owner names the rail, the value serves as its name; afterwards it moves to the
    // description.
    EXPECT_EQ(moins->parent()->text(QAccessible::Name), "25 min");
    rail.setAccessibleName("Travail"); // named by its row: the value stays readable
    EXPECT_EQ(moins->parent()->text(QAccessible::Name), "Travail");
    EXPECT_EQ(moins->parent()->text(QAccessible::Description), "25 min");
    ASSERT_NE(accessible_nomme(&rail, "+1"), nullptr);
    EXPECT_TRUE(presser_accessible(moins));
    EXPECT_TRUE(presser_accessible(accessible_nomme(&rail, "+1")));
    // The command receives the signed step, not the label or a new total.
    EXPECT_EQ(pas, (std::vector<int>{-5, 1}));

    std::vector<std::string> cles;
    // The key and the label differ, so the test can tell that the command receives the key.
    CaseEtat tuile(
        nullptr, "poignets", "Les mains, les poignets", icone_etat("poignets"),
        [&](const std::string& k) { cles.push_back(k); }, SOMBRE, 311);
    QAccessibleInterface* t = accessible_nomme(&tuile, "Les mains, les poignets");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->state().selected);
    EXPECT_TRUE(presser_accessible(t));
    EXPECT_EQ(cles, std::vector<std::string>{"poignets"});
    // The owner marks the tile; the interface already held must report it.
    tuile.marquer(true);
    EXPECT_TRUE(t->state().selected);

    std::vector<std::string> couleurs;
    Nuancier n(
        nullptr, [&](const std::string& c) { couleurs.push_back(c); }, SOMBRE, NUANCIER[3]);
    QAccessibleInterface* grille = QAccessible::queryAccessibleInterface(&n);
    // Stops the test on a mismatch, because children 3 and 4 are used below. A child's index is
    // also its colour's index in NUANCIER.
    ASSERT_EQ(grille->childCount(), int(NUANCIER.size()));
    EXPECT_TRUE(grille->child(3)->state().selected);
    EXPECT_FALSE(grille->child(4)->state().selected);
    EXPECT_TRUE(presser_accessible(grille->child(4)));
    EXPECT_EQ(couleurs, std::vector<std::string>{NUANCIER[4]});
}

// Values from assistive technologies go through the same snapping and limits as the pointer, and
// the command runs only when the resulting value changes.
TEST(Acces, SliderValueIsSetAsThePointerWouldSetIt) {
    std::vector<int> recus;
    // From 50 to 400, starting at 230, in steps of 10.
    Curseur c(
        nullptr, 50, 400, 230, [&](int v) { recus.push_back(v); }, SOMBRE, 200, 10);
    c.setAccessibleName("Taille");
    QAccessibleInterface* i = accessible_nomme(&c, "Taille");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->role(), QAccessible::Slider);
    QAccessibleValueInterface* v = i->valueInterface();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->minimumValue().toInt(), 50);
    EXPECT_EQ(v->maximumValue().toInt(), 400);
    EXPECT_EQ(v->minimumStepSize().toInt(), 10);
    EXPECT_EQ(v->currentValue().toInt(), 230);
    v->setCurrentValue(233); // snaps back to 230: nothing
    v->setCurrentValue(247); // 250
    v->setCurrentValue(251); // 250 again: nothing
    // Beyond the range, so it is brought back to the maximum, 400.
    v->setCurrentValue(9000);
    // Ignored altogether. Read as 0, it would have been raised to 50 and reported as a third
    // change.
    v->setCurrentValue(QStringLiteral("pas un nombre"));
    EXPECT_EQ(recus, (std::vector<int>{250, 400}));
    EXPECT_EQ(c.valeur(), 400);
    EXPECT_EQ(i->text(QAccessible::Value), "400");
}
