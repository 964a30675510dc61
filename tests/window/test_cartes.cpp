/*
 * Checks the cards of the settings window in two ways: the functions behind them (texts, bar
 * layout, colour overrides, host names) are called on plain values, and the cards themselves are
 * built without a parent and driven by simulated presses. What a card reads or triggers comes in
 * as a lambda over locals of the test, so a test changes the local, refreshes or shows the card
 * again and reads its labels. Delays run on a fake clock advanced by hand.
 */
#include "../controls/evenements.h"
#include "controls/nuancier.h"
#include "controls/pilule.h"
#include "support/fakes.h"
#include "window/reglages/carte_aide.h"
#include "window/reglages/carte_bureau.h"
#include "window/reglages/carte_couleurs.h"
#include "window/reglages/carte_options.h"
#include "window/reglages/carte_raccourcis.h"
#include "window/reglages/carte_stats.h"
#include "window/reglages/carte_voix.h"

#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace veltora;
using namespace veltora::test;

TEST(CartesReglages, EveryRowNamesASettingOfTheDefaultsWithItsType) {
    const Json& defauts = DEFAULTS();
    int sans_reglage = 0;
    for (const GroupeAlertes& g : GROUPES_ALERTES())
        for (const OptionAlerte& o : g.options) {
            if (!o.cle) {
                ++sans_reglage; // the autostart row: the system's entry, not a setting
                continue;
            }
            // ASSERT rather than EXPECT, so that the test stops before the next line looks up an
            // absent key.
            ASSERT_TRUE(defauts.contains(o.cle->nom)) << o.cle->nom;
            EXPECT_TRUE(defauts[o.cle->nom].is_boolean()) << o.cle->nom;
        }
    EXPECT_EQ(sans_reglage, 1);
    for (const ChampBureau& c : CHAMPS_BUREAU()) {
        const char* nom = nom_champ(c);
        ASSERT_TRUE(defauts.contains(nom)) << nom;
        // The type held by the variant decides which JSON type is expected: a string key needs a
        // string default, another key an integer one.
        const bool texte = std::holds_alternative<Cle<std::string>>(c.cle);
        EXPECT_EQ(defauts[nom].is_string(), texte) << nom;
        EXPECT_EQ(defauts[nom].is_number_integer(), !texte) << nom;
        EXPECT_FALSE(texte && c.en_duree) << nom;
    }
}

TEST(CarteStats, WorkTimeAndHelpfulLineTexts) {
    // Seconds are cut down to whole minutes, so 59 gives 0 min; from 3600 the hour form takes over
    // with two-digit minutes, 3900 being 1h05. A negative time is shown as zero.
    const std::pair<long long, const char*> travail[] = {{0, "0 min"},     {59, "0 min"},
                                                         {2700, "45 min"}, {3600, "1h00"},
                                                         {3900, "1h05"},   {-30, "0 min"}};
    for (auto [s, attendu] : travail)
        EXPECT_EQ(texte_travail(s), attendu) << s;

    StatsPeriode trois;
    trois.jours_actifs = 3;
    // 5 h 30 is 19800 s; over 3 active days that is 6600 s, the 1h50 of the expected line.
    trois.travail_s = 5 * 3600 + 30 * 60;
    EXPECT_EQ(ligne_pause_utile("semaine", trois, ""),
              "3 jours travailles, 1h50 par jour en moyenne");
    EXPECT_EQ(ligne_pause_utile("mois", trois, "Nuque"),
              "3 jours travailles, 1h50 par jour en moyenne - Ce qui te fait le plus de bien : "
              "Nuque");
    // A single day, or today's tab: no average.
    EXPECT_EQ(ligne_pause_utile("jour", trois, "Nuque"), "Ce qui te fait le plus de bien : Nuque");
    trois.jours_actifs = 1;
    EXPECT_EQ(ligne_pause_utile("semaine", trois, ""), "");
}

TEST(CarteStats, ChartBarsStandOnTheBaseAndScaleToTheLargestDay) {
    // Seven columns share the width: 280 / 7 = 40 each. The only non-zero day sets the scale and
    // takes the full 56 px, from 22 down to the base at 78; its value stands 9 px above, at 13.
    // The half-width is 0.42 x 40 = 16.8, under the limit of 22.
    std::vector<JourTravail> jours(7);
    for (std::size_t i = 0; i < 7; ++i)
        jours[i].nom = JOURS_COURTS[i];
    jours[6].aujourdhui = true;
    jours[6].minutes = 30;
    auto b = disposer_semaine(jours, 280);
    ASSERT_EQ(b.size(), 7u);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(b[i].plate);
    EXPECT_FALSE(b[6].plate);
    EXPECT_DOUBLE_EQ(b[6].barre.height(), 56);
    EXPECT_DOUBLE_EQ(b[6].barre.top(), 22);
    EXPECT_DOUBLE_EQ(b[6].barre.bottom(), 78);
    EXPECT_EQ(b[6].valeur, "30 min");
    EXPECT_DOUBLE_EQ(b[6].y_valeur, 13); // never above 9
    EXPECT_DOUBLE_EQ(b[6].cx, 6.5 * 40);
    EXPECT_DOUBLE_EQ(b[6].demi, std::min(22.0, 0.42 * 40));

    // In proportion to 600 minutes, one minute would be 56 / 600, about 0.09 px, hence the floor
    // of 4. Columns are now 100 wide, and 0.42 x 100 = 42 is cut to 22.
    jours[0].minutes = 1;
    jours[6].minutes = 600;
    b = disposer_semaine(jours, 700);
    EXPECT_DOUBLE_EQ(b[0].barre.height(), 4); // the smallest visible bar
    EXPECT_EQ(b[6].valeur, "10h00");
    EXPECT_DOUBLE_EQ(b[6].demi, 22);

    // With no work at all the largest day is 0 and gives no scale to divide by: the bars must come
    // out flat.
    for (auto& j : jours)
        j.minutes = 0;
    for (const BarreJour& x : disposer_semaine(jours, 280))
        EXPECT_TRUE(x.plate);
}

TEST(CarteStats, ShowsThePeriodChosenAndTheHelpfulLineUnderTheExportLink) {
    test::FakeClock clock;
    test::FakeTimers timers{clock};
    // The card gets its summary from a lambda that copies r when called, so a later change to r
    // shows once the card asks again.
    ResumeJournal r;
    r.jour.sessions = 2;
    r.jour.travail_s = 3900;
    r.semaine.sessions = 9;
    r.semaine.pauses_sautees = 3;
    r.pauses_utiles = {{"Les epaules", 2}};
    r.sept_jours.resize(7);
    int exports = 0;
    CarteStats c(
        nullptr, palette_theme("light"), timers, [&] { return r; },
        [&]() -> std::optional<IssueExport> {
            ++exports;
            return IssueExport{"Enregistré : j.csv", true};
        });
    c.resize(460, 400);
    c.apply_theme(teintes_fenetre("light", "work", nullptr));
    c.refresh_stats();
    EXPECT_EQ(c.valeur(0)->text(), "2");
    EXPECT_EQ(c.valeur(1)->text(), "1h05");
    EXPECT_EQ(c.ligne_utile()->text(), "Ce qui te fait le plus de bien : Les epaules");
    EXPECT_TRUE(c.ligne_utile()->isVisibleTo(&c));
    EXPECT_GT(c.lignes()->indexOf(c.ligne_utile()->parentWidget()),
              c.lignes()->indexOf(c.lien_export()->parentWidget()));

    c.choisir_periode("semaine");
    EXPECT_EQ(c.valeur(0)->text(), "9");
    EXPECT_EQ(c.valeur(3)->text(), "3");
    r.semaine.sessions = 10; // a journal write
    c.refresh_stats();
    EXPECT_EQ(c.valeur(0)->text(), "10");

    // The export link shows its outcome, then its own text again.
    auto* lien = c.lien_export();
    presser(lien, {2, 2});
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(lien->text(), "Enregistré : j.csv");
    // The constant is in milliseconds and advance takes seconds; the extra 0.1 s puts the clock
    // past the deadline.
    timers.advance(EXPORT_RETOUR_MS / 1000.0 + 0.1);
    EXPECT_EQ(lien->text(), "Exporter le journal");
}

TEST(CarteVoix, VoicesCycleAndAMissingOneCountsAsTheFirst) {
    const std::vector<std::string> liste = {"", "Amelie", "Thomas", "Audrey"};
    std::string v = "";
    std::vector<std::string> vues;
    for (int i = 0; i < 4; ++i)
        vues.push_back(v = voix_apres(liste, v));
    EXPECT_EQ(vues, (std::vector<std::string>{"Amelie", "Thomas", "Audrey", ""}));
    // An unknown name is taken as entry 0, so its successor is entry 1. With a single entry there
    // is nothing to move to and the name comes back unchanged.
    EXPECT_EQ(voix_apres(liste, "Partie"), "Amelie");
    EXPECT_EQ(voix_apres({""}, "Partie"), "Partie");
    EXPECT_EQ(note_voix(0), "Aucune voix francaise supplementaire n'est installee sur cette "
                            "machine : la voix du systeme est utilisee.");
    EXPECT_EQ(note_voix(3), "Cliquez sur le nom pour passer a la voix suivante. 3 voix "
                            "francaises sont installees.");

    CarteVoix c(nullptr, palette_theme("dark"), {}, {});
    EXPECT_EQ(c.nom()->texte(), "Voix du système");
    c.refresh_voix("Partie", 0);
    EXPECT_EQ(c.nom()->texte(), "Partie"); // shown by its name, even when gone
}

TEST(CarteCouleurs, ChoosingTheShippedColourRemovesTheOverride) {
    // The chosen colour is the one the light theme ships for this phase, so no override is kept; a
    // null value going in still gives an object coming out.
    Json m = couleurs_apres_choix(Json(), "light", "dej", "#8a3af0");
    EXPECT_TRUE(m.is_object());
    EXPECT_TRUE(m.empty());
    m = couleurs_apres_choix(Json{{"dej", "#e0347a"}, {"work", "#0b8460"}}, "light", "dej",
                             "#8a3af0");
    EXPECT_EQ(m, (Json{{"work", "#0b8460"}}));
    // A value that is not an object counts as having no overrides and is replaced, rather than
    // making the choice fail.
    m = couleurs_apres_choix("broken", "dark", "work", "#e0347a");
    EXPECT_EQ(m, (Json{{"work", "#e0347a"}}));
    // The other phases' shipped colours are not among the swatches.
    for (const char* p : {"work", "short", "long"})
        for (const char* n : NUANCIER)
            EXPECT_NE(couleur_phase("light", p), n) << p;
}

TEST(CarteCouleurs, ModifierOpensMovesAndClosesTheGrid) {
    int ouvertures = 0;
    CarteCouleurs c(nullptr, palette_theme("light"), {}, [&] { ++ouvertures; });
    c.apply_theme(teintes_fenetre("light", "work", nullptr));
    EXPECT_EQ(c.texte_couleur(0)->text().toStdString(), couleur_phase("light", "work"));
    EXPECT_FALSE(c.zone()->isVisibleTo(&c));
    // Row 3 is the dej phase and row 0 is work. Pressing a row opens the grid on it, pressing
    // another moves the open grid there, and pressing the row already open closes it; the callback
    // counts all three presses.
    presser(c.modifier(3), centre(c.modifier(3)));
    EXPECT_EQ(c.nuancier_phase(), "dej");
    EXPECT_TRUE(c.zone()->isVisibleTo(&c));
    EXPECT_EQ(c.nuancier()->choix(), couleur_phase("light", "dej"));
    EXPECT_EQ(c.modifier(3)->ton(), "accent");
    presser(c.modifier(0), centre(c.modifier(0)));
    EXPECT_EQ(c.nuancier_phase(), "work");
    EXPECT_TRUE(c.zone()->isVisibleTo(&c));
    EXPECT_EQ(c.modifier(3)->ton(), "neutre");
    presser(c.modifier(0), centre(c.modifier(0)));
    EXPECT_FALSE(c.nuancier_phase());
    EXPECT_FALSE(c.zone()->isVisibleTo(&c));
    EXPECT_EQ(ouvertures, 3);
}

TEST(CarteRaccourcis, NineRowsFromTheOneTable) {
    CarteRaccourcis c(nullptr, palette_theme("dark"));
    ASSERT_EQ(c.lignes_affichees(), 9);
    for (std::size_t i = 0; i < RACCOURCIS().size(); ++i)
        EXPECT_EQ(c.touche(static_cast<int>(i))->text(),
                  QString::fromUtf8(RACCOURCIS()[i].affiche));
    EXPECT_EQ(c.touche(8)->text(), "Ctrl + Alt + P");
    EXPECT_EQ(c.description(0)->text(), "Demarrer, ou mettre en pause");
    EXPECT_EQ(c.description(8)->text(), QString::fromUtf8(RACCOURCI_GLOBAL.description));

    // Where the desktop gave no global key, the card says how to bind one and claims none; asked
    // at each showing, as the desktop may answer late.
    bool a_lier = true;
    // Set before the first show, since the card asks for the answer while it is being shown.
    c.a_lier_au_bureau = [&] { return a_lier; };
    c.show();
    EXPECT_EQ(c.description(8)->text(),
              QString::fromUtf8("Sous Wayland, associe Ctrl + Alt + P à la commande veltora "
                                "--basculer dans les réglages clavier du bureau."));
    for (QLabel* l : c.findChildren<QLabel*>())
        EXPECT_FALSE(l->text().contains(QStringLiteral("partout"))) << l->text().toStdString();
    c.hide();
    a_lier = false;
    c.show();
    EXPECT_EQ(c.description(8)->text(), QString::fromUtf8(RACCOURCI_GLOBAL.description));

    const std::pair<const char*, const char*> hotes[] = {
        {"https://orniva.fr", "orniva.fr"},
        {"https://www.orniva.fr/aide?x=1", "www.orniva.fr"},
        {"http://user@exemple.org:8080/", "exemple.org"},
        {"orniva.fr/chemin", "orniva.fr"}};
    for (auto [a, h] : hotes)
        EXPECT_EQ(hote_site(a), h) << a;

    std::vector<std::string> ouverts;
    // The opener is a lambda that records, so no mail program or browser is started. The site link
    // shows the host alone but opens the full address it was given, and the mail link gets its
    // mailto: prefix from the card.
    CarteAide aide(nullptr, palette_theme("dark"), "aide@orniva.fr", "https://www.orniva.fr/x",
                   [&](const std::string& a) { ouverts.push_back(a); });
    EXPECT_EQ(aide.site()->texte(), "www.orniva.fr");
    EXPECT_EQ(aide.version()->text(), "Veltora 1.0");
    presser(aide.courriel(), centre(aide.courriel()));
    presser(aide.site(), centre(aide.site()));
    EXPECT_EQ(ouverts,
              (std::vector<std::string>{"mailto:aide@orniva.fr", "https://www.orniva.fr/x"}));
}
