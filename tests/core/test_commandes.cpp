/*
 * Checks text going in and out of the core against exact expected values: command words, the
 * timer's state, and the entries that start the program at login. The state test builds an engine
 * state, turns it into an outside snapshot, then prints that snapshot as a line and as JSON and
 * reads it back. Clock values are plain arguments throughout, so nothing here waits or depends on
 * the real time. The login tests compare escaped strings and paths without installing anything.
 */
#include "core/commandes.h"
#include "core/demarrage_auto.h"

#include <gtest/gtest.h>

using namespace veltora;

namespace {
// Splits on the space character alone, with no quoting. Runs of spaces yield no empty words, and
// an empty line yields an empty vector, which stands for a start without arguments.
std::vector<std::string> mots(const char* ligne) {
    std::vector<std::string> v;
    std::string m;
    for (const char* c = ligne; *c; ++c) {
        if (*c == ' ') {
            if (!m.empty()) v.push_back(m);
            m.clear();
        } else {
            m += *c;
        }
    }
    // The last word has no space after it, so the loop has not stored it yet.
    if (!m.empty()) v.push_back(m);
    return v;
}
} // namespace

TEST(Commandes, Arguments) {
    struct Cas {
        const char* ligne;
        // Empty means no command was asked for, which is not an error: the program starts as
        // usual.
        std::optional<Commande> commande;
        bool json, suivre, erreur;
    };
    // A refused line gives aide together with erreur, while flags already read stay set: "--json"
    // alone ends as aide, json true, erreur true. Repeating one command is accepted, but two
    // different ones are refused.
    const Cas cas[] = {
        {"", std::nullopt, false, false, false},
        // the toolkit's own options are not ours
        {"-platform offscreen", std::nullopt, false, false, false},
        {"--basculer", Commande::basculer, false, false, false},
        {"--passer", Commande::passer, false, false, false},
        {"--reinitialiser", Commande::reinitialiser, false, false, false},
        {"--afficher", Commande::afficher, false, false, false},
        {"--etat", Commande::etat, false, false, false},
        {"--etat --json", Commande::etat, true, false, false},
        {"--json --etat", Commande::etat, true, false, false},
        {"--etat --suivre", Commande::etat, false, true, false},
        {"--aide", Commande::aide, false, false, false},
        {"--help", Commande::aide, false, false, false},
        {"--basculer --basculer", Commande::basculer, false, false, false},
        {"--inconnue", Commande::aide, false, false, true},
        {"--basculer --passer", Commande::aide, false, false, true},
        {"--json", Commande::aide, true, false, true},
        {"--passer --suivre", Commande::aide, false, true, true},
        {"--Basculer", Commande::aide, false, false, true},
    };
    for (const Cas& c : cas) {
        LigneCommande l = analyser_arguments(mots(c.ligne));
        EXPECT_EQ(l.commande, c.commande) << c.ligne;
        EXPECT_EQ(l.json, c.json) << c.ligne;
        EXPECT_EQ(l.suivre, c.suivre) << c.ligne;
        EXPECT_EQ(l.erreur, c.erreur) << c.ligne;
    }
}

TEST(Commandes, SignalFileWords) {
    using V = std::vector<Commande>;
    // Blank content means afficher, whereas unknown words give an empty list. The case with a NUL
    // passes its length, 8 + 1 + 6 + 1 = 16, because a string built from the bare literal would
    // stop at the NUL.
    const std::pair<std::string, V> cas[] = {
        {"", V{Commande::afficher}},
        {" \n", V{Commande::afficher}},
        {"basculer\n", V{Commande::basculer}},
        {"basculer\r\npasser\nreinitialiser\nafficher",
         V{Commande::basculer, Commande::passer, Commande::reinitialiser, Commande::afficher}},
        // unknown content is ignored, and a command word only counts alone on its line
        {"n'importe quoi\n", V{}},
        {"etat\naide\n", V{}},
        {"basculerbasculer\n", V{}},
        {std::string("basculer\0passer\n", 16), V{}},
        {"  passer  \n", V{Commande::passer}},
    };
    for (const auto& [texte, attendu] : cas)
        EXPECT_EQ(lire_commandes(texte), attendu) << texte;
    // a flood stops at a bound
    std::string long_texte;
    for (int i = 0; i < 10000; ++i)
        long_texte += "basculer\n";
    // The surplus is dropped, not refused: the first 32 commands still come back.
    EXPECT_EQ(lire_commandes(long_texte).size(), 32u);
}

TEST(Commandes, StateLineJsonAndFile) {
    EtatMoteur m;
    m.phase = Phase::travail;
    m.session = 2;
    m.total = 1500;
    m.remaining = 1500;
    EtatExterieur arret = etat_exterieur(m, 1000.0);
    // A stopped timer shows its stored remaining time, 1500 s = 25:00, whatever clock the reader
    // passes; fin is 0 because there is no deadline.
    EXPECT_EQ(ligne_etat(arret, 5000.0), "25:00 Travail");
    EXPECT_EQ(arret.fin, 0);

    m.running = true;
    // The deadline is in seconds but fin is in milliseconds: 1853.2 s becomes 1853200. The
    // remaining 853.2 s are rounded up to 854, shown as 14:14.
    m.deadline = 1000.0 + 853.2;
    EtatExterieur marche = etat_exterieur(m, 1000.0);
    EXPECT_EQ(marche.fin, 1853200);
    EXPECT_EQ(marche.restant, 854);
    // the reader counts down from the deadline on its own clock
    EXPECT_EQ(ligne_etat(marche, 1000.0), "14:14 Travail");
    // Only 0.2 s are left, and rounding up keeps 00:01 on display until the deadline; after it the
    // count stays at zero.
    EXPECT_EQ(ligne_etat(marche, 1853.0), "00:01 Travail");
    EXPECT_EQ(ligne_etat(marche, 2000.0), "00:00 Travail");

    // Pausing swaps the deadline for a stored remainder. The suffix appears here with 853.2 of
    // 1500 s left, but not for arret above, which was stopped at its full length.
    m.running = false;
    m.deadline.reset();
    m.remaining = 853.2;
    m.phase = Phase::pause_longue;
    EtatExterieur pause = etat_exterieur(m, 1000.0);
    EXPECT_TRUE(pause.en_pause);
    EXPECT_EQ(ligne_etat(pause, 9999.0), "14:14 Pause longue (en pause)");

    Json j = Json::parse(json_etat(marche, 1000.0));
    EXPECT_EQ(j["phase"], "work");
    EXPECT_EQ(j["restant_s"], 854);
    EXPECT_EQ(j["en_pause"], false);
    EXPECT_EQ(j["session"], 2);
    EXPECT_EQ(j["fin"], 1853200);

    // The end of the series replaces both the time and the phase name, although the phase is still
    // set in the engine.
    m.finished = true;
    EXPECT_EQ(ligne_etat(etat_exterieur(m, 0), 0), "termine");

    for (const EtatExterieur& e : {arret, marche, pause})
        EXPECT_EQ(lire_etat(ecrire_etat(e)), e);
    // A bad state gives no value instead of a partly filled one: missing members, an unknown
    // phase, a number sent as text and cut-off JSON are refused alike.
    for (const char* mauvais :
         {"", "[]", "{}", "{\"phase\":\"nope\",\"restant_s\":1,\"fin\":0,\"session\":1}",
          "{\"phase\":\"work\",\"restant_s\":\"1\",\"fin\":0,\"session\":1}", "{\"phase\":"})
        EXPECT_EQ(lire_etat(mauvais), std::nullopt) << mauvais;
}

TEST(DemarrageAuto, XdgEntry) {
    // Two layers of escaping add up in a desktop entry: quoting inside Exec, then the escapes of
    // the file's string values. So $ gets two backslashes in the file, and one backslash becomes
    // four. A percent sign is doubled because it would start a field code, and needs no quotes.
    const std::pair<const char*, const char*> cas[] = {
        {"/usr/bin/veltora", "/usr/bin/veltora"},
        {"/home/hé lène/bin/veltora", "\"/home/hé lène/bin/veltora\""},
        {"/opt/100%/veltora", "/opt/100%%/veltora"},
        {"/opt/a$b/veltora", "\"/opt/a\\\\$b/veltora\""},
        {"/opt/a\"b/veltora", "\"/opt/a\\\\\"b/veltora\""},
        {"/opt/a\\b/veltora", "\"/opt/a\\\\\\\\b/veltora\""},
        {"/opt/a`b/veltora", "\"/opt/a\\\\`b/veltora\""},
    };
    for (auto& [programme, attendu] : cas)
        EXPECT_EQ(argument_exec(programme), attendu) << programme;

    const std::string e = entree_xdg("/usr/bin/veltora");
    EXPECT_EQ(e.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(e.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(e.find("\nExec=/usr/bin/veltora\n"), std::string::npos);
    EXPECT_TRUE(entree_xdg_active(e));
    // The added key lands in the main group because the generated entry ends there, with a
    // newline.
    EXPECT_FALSE(entree_xdg_active(e + "Hidden=true\n"));
    EXPECT_FALSE(entree_xdg_active("[Desktop Entry]\r\nX-GNOME-Autostart-enabled=false\r\n"));
    // a key of another group does not count
    EXPECT_TRUE(entree_xdg_active(e + "[Desktop Action x]\nHidden=true\n"));

#ifndef _WIN32 // POSIX paths: the XDG entry does not exist on Windows
    EXPECT_EQ(chemin_entree_xdg("/home/u", nullptr),
              "/home/u/.config/autostart/fr.veltora.Veltora.desktop");
    EXPECT_EQ(chemin_entree_xdg("/home/u", "/srv/conf"),
              "/srv/conf/autostart/fr.veltora.Veltora.desktop");
    // a relative value is invalid and ignored
    EXPECT_EQ(chemin_entree_xdg("/home/u", "conf"),
              "/home/u/.config/autostart/fr.veltora.Veltora.desktop");
#endif
}

TEST(DemarrageAuto, LaunchAgentAndRunValue) {
    // The path goes into XML, so &, < and > must become entities or the property list would not
    // parse.
    const std::string p = agent_launchd("/Applications/A&B <x>.app/Contents/MacOS/veltora");
    EXPECT_NE(p.find("<key>Label</key>\n\t<string>fr.veltora.Veltora</string>"), std::string::npos);
    EXPECT_NE(p.find("<string>/Applications/A&amp;B &lt;x&gt;.app/Contents/MacOS/veltora</string>"),
              std::string::npos);
    EXPECT_NE(p.find("<key>RunAtLoad</key>\n\t<true/>"), std::string::npos);
#ifndef _WIN32 // a macOS path
    EXPECT_EQ(chemin_agent_launchd("/Users/u"),
              "/Users/u/Library/LaunchAgents/fr.veltora.Veltora.plist");
#endif
    // The quotes keep the space in the path from ending the program name when Windows reads the
    // command line.
    EXPECT_EQ(valeur_run("C:\\Program Files\\Veltora\\veltora.exe"),
              "\"C:\\Program Files\\Veltora\\veltora.exe\"");
}
