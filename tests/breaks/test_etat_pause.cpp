/*
 * Runs the break state against the real engine on a fake clock, with the journal and the view
 * replaced by small in-memory versions. Advancing the timers makes the engine change phase and
 * report it to the journal, which closes entries with what the break state supplies and asks it to
 * refresh the panel. The tests then answer as a user would and check the view's flags, the journal
 * entries and the engine's phase. The last test needs none of this: it checks a table of
 * step-button results.
 */
#include "breaks/etat_pause.h"
#include "core/config.h"
#include "core/heure_locale.h"
#include "support/fakes.h"
#include "support/sorties.h"

#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

namespace {

// A journal reduced to what the break state reaches: open record, closed entries with the
// break fields, the pointer to the break's entry, and a count of saves.
class JournalReduit : public RolesEnregistres {
  public:
    explicit JournalReduit(const Clock& c) : RolesEnregistres(c) {}
    // Not owned, and null until Banc sets it: the break state takes the journal by construction,
    // so the link back can only be made afterwards. The methods below test it before use.
    EtatPause* etat = nullptr;
    Historique historique;
    // A position in historique, not a pointer, so appending entries doesn't invalidate it.
    std::optional<std::size_t> entree_pause;
    int sauvegardes = 0;

    // The base class goes first, so the phase is already noted when the panel is refreshed.
    void note_phase(Phase p, double prevue) override {
        RolesEnregistres::note_phase(p, prevue);
        maj_panneau_pause();
    }
    void log_phase(bool terminee, bool sautee) override {
        if (!ouvert) return;
        // A copy, not a reference: the record is reset on the next line while type and debut are
        // still needed.
        auto [type, debut] = *ouvert;
        ouvert.reset();
        // A phase shorter than three seconds leaves no entry, though its open record is already
        // gone; one of exactly 3.0 is kept. Tests that want an entry must let enough time pass
        // first.
        if (clock.now() - debut < 3.0) return;
        Json e = {
            {"date", date_iso(debut)}, {"type", type}, {"terminee", terminee}, {"sautee", sautee}};
        ContexteEntree ctx;
        if (etat) etat->remplir(ctx);
        // Work entries never carry break fields, nor do breaks for which no exercise was chosen.
        // Fields without an answer are left out rather than written as null, which the tests check
        // with contains.
        if (type != "work" && ctx.pause_courante) {
            e["pause_id"] = ctx.pause_id;
            if (ctx.etat && !ctx.etat->empty()) e["etat"] = *ctx.etat;
            if (ctx.pause_faite) e["pause_faite"] = *ctx.pause_faite;
            if (ctx.ressenti) e["ressenti"] = *ctx.ressenti;
            // Taken before the append, when the size is still the index the new entry will get:
            // with one work entry stored, the break becomes entry 1.
            entree_pause = historique.size();
        }
        historique.ajouter(e);
        ++sauvegardes;
    }
    void maj_panneau_pause() override {
        if (etat) etat->maj_panneau_pause();
    }
};

// Remembers what the break state asked of the panel. The flags also feed back through
// panneau_visible and ressenti_visible, so a test that changes one changes what the break state
// sees. montrees keeps ids in order, repeats included.
class VueTest : public VuePause {
  public:
    bool visible = false, question = false, ressenti = false;
    std::vector<std::string> montrees;
    bool panneau_visible() const override { return visible; }
    bool ressenti_visible() const override { return ressenti; }
    void ouvrir_panneau() override { visible = true; }
    void montrer_etats() override { question = true; }
    void etat_repondu(const std::string&) override { question = false; }
    void montrer_pause(const Pause& p, const std::optional<Conseil>&) override {
        montrees.push_back(p.id.value_or(""));
    }
    void montrer_ressenti() override { ressenti = true; }
    void fermer_panneau_pause() override { visible = question = ressenti = false; }
};

// Only actif matters here: it makes office mode look switched on, which is enough for a
// postponement to be refused.
class BureauActif : public ModeBureau {
  public:
    bool actif() const override { return true; }
    void toggle() override {}
    void reset() override {}
    void tick(bool) override {}
    std::string texte_cycle() const override { return ""; }
};

Catalogue catalogue() {
    Catalogue c;
    for (const char* id : {"yeux-loin", "dos-rond", "souffle"}) {
        Pause p;
        p.id = id;
        // The zone is the id up to its first hyphen: "dos-rond" gives "dos". "souffle" has none,
        // so find returns npos and substr keeps the whole word.
        p.zones = {std::string(id).substr(0, std::string(id).find('-'))};
        c.pauses.push_back(p);
    }
    return c;
}

// The members are built in the order written, and the later ones are handed the earlier ones, so
// the clock must precede the timers, and the journal the engine. The save callback holds this and
// the journal points at etat, so a Banc must stay where it was built.
struct Banc {
    Reglages reglages;
    Catalogue cat = catalogue();
    FakeClock clock;
    FakeTimers timers{clock};
    ScriptedRandom hasard;
    JournalReduit journal{clock};
    Moteur m{reglages, clock, timers, journal.roles()};
    EtatPause etat{reglages.json(),
                   cat,
                   m,
                   journal,
                   AccesJournal{journal.historique, journal.entree_pause,
                                [this] { return ++journal.sauvegardes, true; }},
                   clock,
                   hasard};
    VueTest vue;

    Banc() {
        clock.wall = depuis_local(2024, 5, 14, 9, 0, 0);
        journal.etat = &etat;
        etat.set_vue(&vue);
        // Comes last so that whatever the engine reports on reset finds the journal, break state
        // and view already connected.
        m.reset();
    }
    // Returned by value, so an entry a test holds is a snapshot that later changes to the journal
    // don't touch.
    Json entree(std::size_t i) const { return journal.historique.en_json(i); }
};

} // namespace

TEST(EtatPause, CheckInOnlyForLongEnoughBreaksAndAChoice) {
    Banc b;
    b.m.toggle();
    b.timers.advance(1500); // a five-minute break starts with the question
    EXPECT_TRUE(b.vue.visible);
    EXPECT_TRUE(b.vue.question);
    EXPECT_EQ(b.etat.pause_courante, nullptr);
    EXPECT_TRUE(b.etat.demander_etat());
    b.reglages.set(CLE_DEMANDER_ETAT, false);
    EXPECT_FALSE(b.etat.demander_etat());
    b.reglages.set(CLE_DEMANDER_ETAT, true);
    // With a single exercise left an answer could not change what is shown, so the question is
    // dropped even though the setting is on.
    b.cat.pauses.resize(1);
    EXPECT_FALSE(b.etat.demander_etat());
}

TEST(EtatPause, FinishedAndBetterGoesIntoThisBreaksEntryOnly) {
    Banc b;
    b.m.toggle();
    b.timers.advance(1500);
    // Only one exercise in the bench has the zone "dos", so the pick is settled whatever the
    // random source gives.
    b.etat.choisir_etat("dos");
    EXPECT_FALSE(b.vue.question);
    EXPECT_EQ(b.vue.montrees, std::vector<std::string>{"dos-rond"});
    b.etat.pause_terminee();
    EXPECT_TRUE(b.vue.ressenti);
    b.etat.noter_ressenti("mieux");
    EXPECT_FALSE(b.vue.visible); // closed at once; the break's countdown goes on
    EXPECT_STREQ(id_phase(b.m.etat().phase), "short");
    b.timers.advance(300);
    // Entry 0 is the work phase and entry 1 the break. The answers were given before the break was
    // closed, so they reach the entry through remplir.
    ASSERT_EQ(b.journal.historique.size(), 2u);
    Json premiere = b.entree(1);
    EXPECT_EQ(premiere["pause_id"], "dos-rond");
    EXPECT_EQ(premiere["etat"], "dos");
    EXPECT_EQ(premiere["pause_faite"], true);
    EXPECT_EQ(premiere["ressenti"], "mieux");
    EXPECT_EQ(premiere["terminee"], true);
    EXPECT_EQ(b.journal.entree_pause, 1u);

    // The next break: "Je vais bien", then "Passer"; the earlier entry stays as it was.
    b.timers.advance(1500);
    // The link to the first break's entry is gone by now, so answers to this break cannot land in
    // the old one.
    EXPECT_EQ(b.journal.entree_pause, std::nullopt);
    b.hasard.draws = {0.99};
    b.etat.choisir_etat("");
    b.etat.pause_passee();
    EXPECT_FALSE(b.vue.visible);
    b.timers.advance(300);
    ASSERT_EQ(b.journal.historique.size(), 4u);
    EXPECT_EQ(b.entree(1), premiere);
    const Json& seconde = b.entree(3);
    EXPECT_EQ(seconde["pause_id"], "souffle");
    EXPECT_FALSE(seconde.contains("etat"));
    EXPECT_EQ(seconde["pause_faite"], false);
    EXPECT_FALSE(seconde.contains("ressenti"));
}

TEST(EtatPause, AnswersCompleteTheClosedEntryOfTheBreakOnScreen) {
    Banc b;
    b.reglages.set(CLE_DEMANDER_ETAT, false);
    b.m.toggle();
    b.timers.advance(1500);
    ASSERT_NE(b.etat.pause_courante, nullptr);
    b.timers.advance(60);
    // Called on the journal directly, so the engine doesn't change phase. The answers that follow
    // can no longer pass through log_phase and must be written into the stored entry through
    // entree_pause.
    b.journal.log_phase(true, false); // closed while the same break stays on screen
    ASSERT_EQ(b.journal.entree_pause, 1u);
    EXPECT_FALSE(b.entree(1).contains("pause_faite"));
    int avant = b.journal.sauvegardes;
    b.etat.pause_terminee();
    b.etat.noter_ressenti("pas une reponse"); // ignored
    EXPECT_FALSE(b.entree(1).contains("ressenti"));
    b.etat.noter_ressenti("moins_bien");
    EXPECT_EQ(b.entree(1)["pause_faite"], true);
    EXPECT_EQ(b.entree(1)["ressenti"], "moins_bien");
    EXPECT_EQ(std::prev(b.entree(1).end()).key(), "ressenti"); // added keys go last
    // The three calls together cost one save: the done flag and the feeling share it, and the
    // rejected answer adds none.
    EXPECT_EQ(b.journal.sauvegardes, avant + 1);

    // An index that no longer points into the journal is left alone.
    b.journal.entree_pause = 7;
    b.etat.majorer_entree_pause();
    EXPECT_EQ(b.journal.sauvegardes, avant + 1);
}

TEST(EtatPause, StrictModeHoldsPasserBack) {
    Banc b;
    b.reglages.set(CLE_STRICT, true);
    b.reglages.set(CLE_DEMANDER_ETAT, false);
    b.m.toggle();
    b.timers.advance(1500);
    EXPECT_EQ(b.etat.strict_restant(), 45);
    b.timers.advance(10.4);
    // 45 - 10.4 leaves 34.6, reported as 35 whole seconds.
    EXPECT_EQ(b.etat.strict_restant(), 35);
    // Ignored while the count runs: the panel stays open and nothing is recorded as refused.
    b.etat.pause_passee();
    EXPECT_TRUE(b.vue.visible);
    EXPECT_EQ(b.etat.pause_faite, std::nullopt);
    b.etat.pause_suivante(); // "Une autre" restarts the count
    EXPECT_EQ(b.etat.strict_restant(), 45);
    EXPECT_EQ(b.vue.montrees.size(), 2u);
    // Counted from the second exercise. In all 55.4 seconds of the break have passed, so it is
    // still on when the skip is accepted.
    b.timers.advance(45);
    EXPECT_EQ(b.etat.strict_restant(), 0);
    b.etat.pause_passee();
    EXPECT_FALSE(b.vue.visible);
    EXPECT_EQ(b.etat.pause_faite, false);
    b.reglages.set(CLE_STRICT, false);
    b.etat.afficher_pause(b.cat.pauses[0]);
    EXPECT_EQ(b.etat.strict_restant(), 0);

    // Breaks under two minutes go straight to an exercise.
    for (auto [court, question] : {std::pair{119.0, false}, std::pair{120.0, true}}) {
        Banc c;
        c.reglages.set(CLE_SHORT, court);
        c.m.reset();
        c.m.toggle();
        c.timers.advance(1500);
        // The limit itself counts as long enough: 119 seconds gives no question, 120 does.
        EXPECT_EQ(c.etat.demander_etat(), question) << court;
    }
}

TEST(EtatPause, LaterDuringALongBreak) {
    Banc b;
    // A long break after every session makes the very first break a long one.
    b.reglages.set(CLE_LONG_EVERY, 1LL);
    b.reglages.set(CLE_DEMANDER_ETAT, false);
    b.m.toggle();
    b.timers.advance(1500);
    ASSERT_STREQ(id_phase(b.m.etat().phase), "long");
    // Long enough for log_phase to keep the interrupted break, which would leave no entry under
    // three seconds.
    b.timers.advance(60);
    b.etat.pause_terminee();
    b.etat.reporter_pause();
    EXPECT_FALSE(b.vue.visible);
    ASSERT_EQ(b.journal.historique.size(), 2u);
    const Json& e = b.entree(1);
    EXPECT_EQ(e["type"], "long");
    // A postponed break is neither finished nor skipped, so both flags stay false.
    EXPECT_EQ(e["terminee"], false);
    EXPECT_EQ(e["sautee"], false);
    EXPECT_TRUE(e.contains("pause_id"));
    EXPECT_FALSE(e.contains("pause_faite")); // cleared before the entry is closed
    EXPECT_STREQ(id_phase(b.m.etat().phase), "work");
    // The extra work before the postponed break doesn't count as a session; the number is still 1
    // once the break returns. pause_due keeps the kind of break owed, so a long one comes back
    // long.
    EXPECT_EQ(b.m.etat().session, 1);
    EXPECT_EQ(b.m.etat().total, 300);
    EXPECT_EQ(b.m.etat().pause_due, Phase::pause_longue);
    EXPECT_TRUE(b.m.etat().running);
    ASSERT_TRUE(b.journal.ouvert);
    EXPECT_EQ(b.journal.ouvert->first, "work");

    b.timers.advance(299);
    EXPECT_STREQ(id_phase(b.m.etat().phase), "work");
    // 299 + 1.5 passes the 300 seconds of extra work, so the owed break starts and pause_due is
    // emptied.
    b.timers.advance(1.5);
    EXPECT_STREQ(id_phase(b.m.etat().phase), "long");
    EXPECT_EQ(b.m.etat().session, 1);
    EXPECT_EQ(b.m.etat().pause_due, std::nullopt);
    EXPECT_TRUE(b.vue.visible);
    // The third entry is the five-minute work stretch; the break that has just begun is still open
    // and not yet in the history.
    ASSERT_EQ(b.journal.historique.size(), 3u);
    EXPECT_EQ(b.entree(2)["type"], "work");
}

TEST(EtatPause, LaterIsRefusedInOfficeModeAndGivesAShortBreakAfterWork) {
    Banc b; // during work
    b.etat.reporter_pause();
    EXPECT_EQ(b.m.etat().pause_due, Phase::pause);
    EXPECT_EQ(b.m.etat().total, 300);

    Banc c;
    BureauActif bureau;
    // Skipping the work phase reaches the short break without advancing the clock.
    c.m.skip();
    c.m.set_bureau(&bureau);
    c.etat.reporter_pause();
    EXPECT_EQ(c.m.etat().pause_due, std::nullopt);
    EXPECT_STREQ(id_phase(c.m.etat().phase), "short");
}

TEST(EtatPause, BreakStateEndsWithTheBreakAndAnEmptyCatalogueNeverOpens) {
    Banc b;
    b.reglages.set(CLE_DEMANDER_ETAT, false);
    b.m.toggle();
    b.timers.advance(1500);
    b.etat.pause_terminee();
    // Makes the view report the feeling question as closed before work resumes, so this is the
    // case where the panel closes along with the break.
    b.vue.ressenti = false;
    b.timers.advance(300); // back to work
    EXPECT_FALSE(b.vue.visible);
    EXPECT_EQ(b.etat.pause_courante, nullptr);
    EXPECT_EQ(b.etat.pause_faite, std::nullopt);
    ContexteEntree ctx;
    b.etat.remplir(ctx);
    // With no current exercise reported, log_phase adds no break fields to whatever it closes
    // next.
    EXPECT_FALSE(ctx.pause_courante);

    Banc v;
    v.cat.pauses.clear();
    v.m.toggle();
    v.timers.advance(1500);
    // An empty catalogue affects only the panel; the engine still takes its break.
    EXPECT_STREQ(id_phase(v.m.etat().phase), "short");
    EXPECT_FALSE(v.vue.visible);
}

TEST(EtatPause, StepButtonsLeadByStepCountAndCheckIn) {
    using E = EcranPause;
    // etape counts from 0, so the last of n steps is n - 1. question says whether there is a
    // check-in to go back to.
    struct Cas {
        int etape, n;
        bool en_avant, question;
        DestinationEtape attendu;
    };
    // Moving within the steps ignores question: 1 of 3 forward gives 2, backward 0. Past either
    // end the check-in wins if there is one; otherwise forward leads to another exercise and
    // backward does nothing. With n = 0 both ends are reached at once.
    const Cas cas[] = {
        {0, 3, true, false, {E::etape, 1}},    {1, 3, true, true, {E::etape, 2}},
        {2, 3, true, false, {E::autre_pause}}, {2, 3, true, true, {E::question}},
        {1, 3, false, false, {E::etape, 0}},   {0, 3, false, true, {E::question}},
        {0, 3, false, false, {E::rien}},       {0, 1, true, false, {E::autre_pause}},
        {0, 1, false, true, {E::question}},    {0, 0, true, true, {E::question}},
        {0, 0, true, false, {E::autre_pause}}, {0, 0, false, false, {E::rien}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(navigation_etape(c.etape, c.n, c.en_avant, c.question), c.attendu)
            << c.etape << "/" << c.n << (c.en_avant ? " suivant" : " precedent")
            << (c.question ? " question" : "");
}
