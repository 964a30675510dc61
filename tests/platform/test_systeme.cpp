/*
 * Checks how speech, notifications, sounds, sleep prevention and window state become commands or
 * decisions, and how the output of system tools is read back. Many tests call plain functions that
 * take the platform as an argument, so the commands of one system can be checked on another. The
 * Services tests build a ServicesSysteme over recorded processes and native calls. The test keeps
 * hold of the recorders and the settings, and changes them between calls to steer the next one.
 */
#include "core/config.h"
#include "platform/shared/capacites.h"
#include "platform/shared/devant.h"
#include "platform/shared/services.h"
#include "platform/shared/systeme.h"
#include "support/fakes.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>

using namespace veltora;
using veltora::test::RecordingProcesses;

TEST(Systeme, QuotesSurviveEveryScript) {
    const std::string dejeuner = "C'est l'heure du déjeuner, bon appétit.";
    EXPECT_EQ(litteral_powershell(dejeuner), "'C''est l''heure du déjeuner, bon appétit.'");
    // PowerShell also takes these four curly characters as single quotes, so each must be doubled
    // like the plain one or it would end the string early.
    EXPECT_EQ(litteral_powershell("a\u2018b\u2019c\u201Ad\u201Be"),
              "'a\u2018\u2018b\u2019\u2019c\u201A\u201Ad\u201B\u201Be'");
    EXPECT_EQ(litteral_powershell("\u201C\u201D"), "'\u201C\u201D'"); // double quotes stay
    // AppleScript strings escape with a backslash, so the backslash itself has to be escaped as
    // well as the quotes.
    EXPECT_EQ(litteral_applescript(R"(dit "oui" \ non)"), R"("dit \"oui\" \\ non")");

    auto speech = argv_speak(Plateforme::Windows, dejeuner, "");
    // Stops the test here if the script is missing, since index 5 is read below.
    ASSERT_EQ(speech.size(), 6u);
    EXPECT_EQ(Argv(speech.begin(), speech.begin() + 5),
              (Argv{"powershell", "-NoProfile", "-WindowStyle", "Hidden", "-Command"}));
    EXPECT_NE(speech[5].find("Add-Type -AssemblyName System.Speech"), std::string::npos);
    EXPECT_NE(speech[5].find(".Speak('C''est l''heure du déjeuner, bon appétit.')"),
              std::string::npos);

    auto balloon = argv_notify(Plateforme::Windows, dejeuner, "Veltora", "");
    EXPECT_NE(balloon[5].find("BalloonTipText = 'C''est l''heure du déjeuner, bon appétit.'"),
              std::string::npos);
    EXPECT_NE(balloon[5].find("BalloonTipTitle = 'Veltora'"), std::string::npos);
    EXPECT_NE(balloon[5].find("[System.Drawing.SystemIcons]::Information"), std::string::npos);
    EXPECT_NE(balloon[5].find("ShowBalloonTip(5000)"), std::string::npos);
    // The balloon belongs to the PowerShell process, so the script must outlast the 5000 ms
    // display or the balloon would go with it.
    EXPECT_NE(balloon[5].find("Start-Sleep -s 5"), std::string::npos);
}

TEST(Systeme, ArgumentVectorsPerSystem) {
    EXPECT_EQ(argv_speak(Plateforme::Mac, "Pause", ""), (Argv{"say", "Pause"}));
    EXPECT_EQ(argv_speak(Plateforme::Mac, "Pause", "Amélie"),
              (Argv{"say", "-v", "Amélie", "Pause"}));
    EXPECT_EQ(argv_speak(Plateforme::Autre, "Pause", ""), (Argv{"spd-say", "Pause"}));
    EXPECT_EQ(argv_speak(Plateforme::Autre, "Pause", "Amélie"),
              (Argv{"spd-say", "-y", "Amélie", "Pause"}));
    EXPECT_EQ(argv_notify(Plateforme::Autre, "Msg", "Veltora", ""),
              (Argv{"notify-send", "Veltora", "Msg"}));
    EXPECT_EQ(
        argv_notify(Plateforme::Mac, "Dit \"x\" \\", "Veltora", ""),
        (Argv{"osascript", "-e", R"(display notification "Dit \"x\" \\" with title "Veltora")"}));
    // With a notifier application the message comes before the title, the reverse of `notify-send`
    // above.
    EXPECT_EQ(argv_notify(Plateforme::Mac, "M", "T", "/Apps/Veltora/Notifieur.app"),
              (Argv{"open", "-n", "-a", "/Apps/Veltora/Notifieur.app", "--args", "M", "T"}));
    // With `-w`, caffeinate ends when process 4242 does, so a crash of the program cannot leave
    // the machine awake for good.
    EXPECT_EQ(argv_caffeinate(4242), (Argv{"caffeinate", "-i", "-w", "4242"}));
    // The sum is 0x80000041, the value the keep-awake test below expects on Windows; off leaves
    // 0x80000000 alone.
    EXPECT_EQ(drapeaux_execution(true), 2147483648u + 1u + 64u);
    EXPECT_EQ(drapeaux_execution(false), 2147483648u);
    EXPECT_EQ(argv_ouvrir(Plateforme::Autre, "mailto:a@b.fr"), (Argv{"xdg-open", "mailto:a@b.fr"}));
    EXPECT_EQ(argv_ouvrir(Plateforme::Mac, "https://x.fr"), (Argv{"open", "https://x.fr"}));
}

TEST(Systeme, SoundsByEndedPhase) {
    // Every name listed here, the empty one included, gets the same sound; the end of work has its
    // own, checked below.
    for (const char* p : {"short", "long", "attente", "dej", ""}) {
        EXPECT_NE(son_pour(Plateforme::Mac, p).argv[2].find("Hero.aiff"), std::string::npos);
        EXPECT_EQ(son_pour(Plateforme::Windows, p).bips,
                  (std::vector<std::pair<int, int>>{{660, 200}, {880, 200}, {990, 200}}));
    }
    Son mac = son_pour(Plateforme::Mac, "work");
    // One shell runs both plays, and the semicolon makes the second wait for the first, so they do
    // not overlap.
    EXPECT_EQ(mac.argv, (Argv{"sh", "-c",
                              "afplay '/System/Library/Sounds/Glass.aiff'; "
                              "afplay '/System/Library/Sounds/Glass.aiff'"}));
    EXPECT_EQ(son_pour(Plateforme::Windows, "work").bips,
              (std::vector<std::pair<int, int>>{{880, 200}, {660, 200}, {880, 200}}));
    EXPECT_EQ(son_pour(Plateforme::Autre, "work").argv,
              (Argv{"paplay", "/usr/share/sounds/freedesktop/stereo/complete.oga"}));
}

TEST(Systeme, ParsesVoicesIdleTimeAndFrontApplication) {
    const std::string voix = "Amélie              fr_CA    # Bonjour\n"
                             "Thomas              fr_FR    # Bonjour\n"
                             "Jacques (Premium)   fr_FR    # Bonjour\n"
                             "Amélie              fr_CA    # Bonjour\n"
                             "Aurélie             fr_BE    # Bonjour\n"
                             "Anna                fr_CH    # Salü\n"
                             "Alex                en_US    # Hello\n";
    // Names keep their spaces and brackets, and the order is that of first appearance. The second
    // Amélie is dropped as a duplicate; fr_BE, fr_CH and en_US are left out while fr_FR and fr_CA
    // stay.
    EXPECT_EQ(voix_depuis_liste(voix),
              (std::vector<std::string>{"Amélie", "Thomas", "Jacques (Premium)"}));
    EXPECT_TRUE(voix_depuis_liste("").empty());

    // The value is in nanoseconds: 181234567890 gives 181 whole seconds. The first entry is used,
    // not the later 5.
    EXPECT_EQ(inactivite_ioreg("  | |   \"HIDIdleTime\" = 181234567890\n  \"HIDIdleTime\" = 5\n"),
              181);
    EXPECT_FALSE(inactivite_ioreg("nothing here"));
    EXPECT_FALSE(inactivite_ioreg("\"HIDIdleTime\" = abc"));

    EXPECT_EQ(inactivite_ticks(5000, 2000), 3);
    // The tick counter has 32 bits, so the difference must wrap with it: 5096 ms gives 5 s, where
    // a wider signed subtraction would go negative.
    EXPECT_EQ(inactivite_ticks(1000, 0xFFFFF000u), 5); // 4096 ms before the wrap + 1000 after
    EXPECT_EQ(nom_lsappinfo("\"LSDisplayName\"=\"zoom.us\"\n"), "zoom.us");
    EXPECT_EQ(nom_lsappinfo("nothing"), "");
    EXPECT_TRUE(est_appel("Microsoft Teams"));
    EXPECT_TRUE(est_appel("zoom.us"));
    EXPECT_FALSE(est_appel("slack"));
    EXPECT_FALSE(est_appel(""));
}

TEST(Presence, AbsenceCountsOnlyBeyondThreeMinutes) {
    // `sonde` keeps the time of the last probe and `cumul` the seconds of absence; both carry over
    // from one call to the next.
    double sonde = 0, cumul = 0;
    long long idle = 179;
    auto probe = [&] { return std::optional<long long>(idle); };
    // An idle time of 179 adds nothing, but the probe still counts as made at 10, which is where
    // the 50 s gap below starts.
    mesurer_absence(true, true, 10, sonde, cumul, probe);
    EXPECT_EQ(cumul, 0);
    idle = 180;
    mesurer_absence(true, true, 15, sonde, cumul, probe); // under 10 s since the last probe
    EXPECT_EQ(cumul, 0);
    mesurer_absence(true, true, 60, sonde, cumul, probe); // 50 s gap capped at 20
    EXPECT_EQ(cumul, 20);

    // ten minutes away, probed every second: about seven minutes counted
    sonde = 0, cumul = 0;
    for (int t = 1; t <= 600; ++t) {
        idle = t;
        mesurer_absence(true, true, t, sonde, cumul, probe);
    }
    // Of 600 s, the first 180 do not count, which leaves 420. Probes are at least 10 s apart, so
    // the total may be off by about one step.
    EXPECT_NEAR(cumul, 420, 10);

    sonde = 0, cumul = 0;
    // With either flag off there is no measure at all: the time of the last probe stays at 0 too.
    mesurer_absence(true, false, 100, sonde, cumul, probe);
    mesurer_absence(false, true, 100, sonde, cumul, probe);
    EXPECT_EQ(cumul, 0);
    EXPECT_EQ(sonde, 0);
}

namespace {
// Records native calls instead of making them. `beep_ok` sets what `beep` reports, so a test can
// play a machine whose beeps fail.
struct NatifsEnregistres : NatifsSysteme {
    std::vector<std::pair<int, int>> bips;
    int cloches = 0;
    std::vector<std::uint32_t> etats;
    bool beep_ok = true;
    bool beep(int hz, int ms) override {
        bips.emplace_back(hz, ms);
        return beep_ok;
    }
    // The comma counts the ring first, then returns true.
    bool cloche() override { return ++cloches, true; }
    void etat_execution(std::uint32_t d) override { etats.push_back(d); }
};
} // namespace

TEST(Services, KeepAwakeHoldsOneChildAndReleasesWhenTurnedOff) {
    RecordingProcesses proc;
    NatifsEnregistres nat;
    Json cfg = DEFAULTS();
    ServicesSysteme mac(Plateforme::Mac, proc, nat, cfg, "");
    mac.set_awake(true);
    mac.set_awake(true);
    // The second request finds the child already there and starts no other.
    ASSERT_EQ(proc.started.size(), 1u);
    EXPECT_EQ(proc.started[0][0], "caffeinate");
    mac.set_awake(false);
    mac.set_awake(false);
    EXPECT_FALSE(mac.garde_eveil());
    mac.set_awake(true);
    cfg["awake"] = false;
    // The argument still asks to stay awake, but the setting is read at each call and wins.
    mac.set_awake(true); // the setting off releases
    EXPECT_FALSE(mac.garde_eveil());

    ServicesSysteme win(Plateforme::Windows, proc, nat, cfg, "");
    cfg["awake"] = true;
    win.set_awake(true);
    win.set_awake(false);
    // Windows uses native state calls rather than a child process: one value to hold, one to
    // release, and nothing more.
    EXPECT_EQ(nat.etats, (std::vector<std::uint32_t>{0x80000041u, 0x80000000u}));
}

TEST(Services, SpeechFollowsTheSettingsAndCalls) {
    RecordingProcesses proc;
    NatifsEnregistres nat;
    Json cfg = DEFAULTS();
    ServicesSysteme linux_(Plateforme::Autre, proc, nat, cfg, "");
    linux_.speak("Pause");
    EXPECT_EQ(proc.started.back(), (Argv{"spd-say", "Pause"}));
    EXPECT_TRUE(proc.probed.empty()); // no call detection off macOS
    cfg["voice"] = false;
    linux_.speak("Encore");
    // The count is still 1: the switched-off voice did not even try to start a command.
    EXPECT_EQ(proc.started.size(), 1u);

    cfg["voice"] = true;
    ServicesSysteme mac(Plateforme::Mac, proc, nat, cfg, "");
    proc.answers["lsappinfo"] = {true, 0, "\"LSDisplayName\"=\"Microsoft Teams\"\n"};
    mac.speak("Pause");
    EXPECT_EQ(proc.started.size(), 1u); // silenced during a call
    // Teams is still in front for the next call; only the setting has changed, and it lets speech
    // through.
    cfg["silence_appel"] = false;
    mac.speak("Pause");
    EXPECT_EQ(proc.started.back(), (Argv{"say", "Pause"}));
}

TEST(Services, SoundFallsBackToTheBell) {
    RecordingProcesses proc;
    NatifsEnregistres nat;
    Json cfg = DEFAULTS();
    ServicesSysteme linux_(Plateforme::Autre, proc, nat, cfg, "");
    linux_.play_sound("work");
    EXPECT_EQ(nat.cloches, 0);
    // The recorder still notes the attempt but reports failure, which is what brings in the bell.
    proc.start_ok = false; // no paplay
    linux_.play_sound("work");
    EXPECT_EQ(nat.cloches, 1);

    ServicesSysteme win(Plateforme::Windows, proc, nat, cfg, "");
    win.play_sound("short");
    EXPECT_EQ(nat.bips.size(), 3u);
    nat.beep_ok = false;
    win.play_sound("short");
    // `nat` is shared by both services, so this is one ring from each. Three beeps that cannot
    // play still ring only once.
    EXPECT_EQ(nat.cloches, 2);
}

TEST(Services, VoicesOnlyOnMacAndWithinTheTimeOut) {
    RecordingProcesses proc;
    NatifsEnregistres nat;
    Json cfg = DEFAULTS();
    proc.answers["say"] = {true, 0, "Thomas fr_FR # Bonjour\nThomas fr_FR # Bonjour\n"};
    EXPECT_EQ(ServicesSysteme(Plateforme::Mac, proc, nat, cfg, "").voix_francaises(),
              std::vector<std::string>{"Thomas"});
    // The canned answer belongs to `say`, while this platform asks `spd-say`; the recorder has
    // nothing for it, so the list is empty.
    EXPECT_TRUE(ServicesSysteme(Plateforme::Autre, proc, nat, cfg, "").voix_francaises().empty());
    // A probe that timed out or never started gives an empty list rather than an error.
    proc.answers["say"] = {false, -1, ""};
    EXPECT_TRUE(ServicesSysteme(Plateforme::Mac, proc, nat, cfg, "").voix_francaises().empty());
}

TEST(Linux, SpeechDispatcherVoices) {
    const std::string liste = "                     NAME    LANGUAGE     VARIANT\n"
                              "                Afrikaans          af        none\n"
                              "                   French          fr        none\n"
                              "         French (Belgium)       fr-BE        none\n"
                              "       French_(Switzerland)       fr-ch        none\n"
                              "              Amélie Pico       fr-FR      female\n"
                              "                  Québec        fr_CA        none\n"
                              "                   French          fr        none\n"
                              "broken\n"
                              "\n";
    // The header and the line without columns are skipped, and the second French is dropped.
    // Belgian and Swiss voices are left out, whether the region is written fr-BE or fr-ch; fr,
    // fr-FR and fr_CA all pass.
    EXPECT_EQ(voix_speech_dispatcher(liste),
              (std::vector<std::string>{"French", "Amélie Pico", "Québec"}));
    EXPECT_TRUE(voix_speech_dispatcher("").empty());

    RecordingProcesses proc;
    NatifsEnregistres nat;
    Json cfg = DEFAULTS();
    proc.answers["spd-say"] = {true, 0, liste};
    ServicesSysteme linux_(Plateforme::Autre, proc, nat, cfg, "");
    EXPECT_EQ(linux_.voix_francaises().size(), 3u);
    EXPECT_EQ(proc.probed.back(), (Argv{"spd-say", "-L"}));
    // The output is complete, but a non-zero exit code is enough to discard it.
    proc.answers["spd-say"] = {true, 1, liste}; // speech-dispatcher refused
    EXPECT_TRUE(linux_.voix_francaises().empty());
}

TEST(Linux, CallsFromTheWindowInFront) {
    // The length is given because the text holds zero bytes; without it the string would stop
    // after the first zoom. The instance and the class each end with a zero.
    std::string octets("zoom\0zoom\0", 10);
    EXPECT_EQ(classe_wm(octets).instance, "zoom");
    EXPECT_EQ(classe_wm(octets).classe, "zoom");
    EXPECT_EQ(classe_wm(std::string("seul", 4)).classe, "");
    EXPECT_EQ(classe_wm("").instance, "");

    struct Cas {
        const char* instance;
        const char* classe;
        const char* titre;
        bool appel;
    };
    // A program is recognised by its instance or class whatever its title, as with the Calendrier
    // window. For browsers the title decides, and it must look like a meeting: the word zoom in a
    // page about CSS is not enough.
    const Cas cas[] = {
        {"zoom", "zoom", "Zoom Meeting", true},
        {"teams-for-linux", "teams-for-linux", "Calendrier", true},
        {"jitsi meet", "Jitsi Meet", "", true},
        {"webex", "CiscoCollabHost", "Webex", true},
        {"slack", "Slack", "Huddle avec Marie", false}, // a huddle is not a call, as on macOS
        {"Navigator", "firefox", "Meet - abc-defg-hij — Mozilla Firefox", true},
        {"google-chrome", "Google-chrome", "Réunion | Jitsi Meet - Google Chrome", true},
        {"Navigator", "firefox", "How to zoom in CSS — Mozilla Firefox", false},
        {"gedit", "Gedit", "Meet - notes.txt", false}, // titles count in browsers only
        {"", "", "", false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(est_appel_fenetre({c.instance, c.classe}, c.titre), c.appel) << c.titre;
}

TEST(Linux, BusyMeansACallOrAnotherProgramFullScreen) {
    EXPECT_EQ(devant_fenetre(std::nullopt), Devant{}); // nothing in front, or it closed
    // The first field of Devant says a call is on, the second that another program fills the
    // screen.
    EXPECT_EQ(devant_fenetre(FenetreDevant{{"zoom", "zoom"}, "Zoom Meeting", false}),
              (Devant{true, false}));
    EXPECT_EQ(devant_fenetre(FenetreDevant{{"libreoffice", "libreoffice-impress"}, "Plan", true}),
              (Devant{false, true}));
    EXPECT_EQ(devant_fenetre(FenetreDevant{{"gedit", "Gedit"}, "notes", false}), Devant{});
}

TEST(Linux, IdleSourcesInOrder) {
    using S = SourceInactivite;
    // X11 is asked first, and only when both arguments are true; the other two sources stay, in
    // the same order.
    EXPECT_EQ(ordre_inactivite(true, true), (std::vector<S>{S::X11, S::Mutter, S::EcranVeille}));
    EXPECT_EQ(ordre_inactivite(true, false), (std::vector<S>{S::Mutter, S::EcranVeille}));
    EXPECT_EQ(ordre_inactivite(false, true), (std::vector<S>{S::Mutter, S::EcranVeille}));
    EXPECT_FALSE(session_wayland(nullptr, nullptr));
    // An empty display name counts as none, so the session type decides; a real one wins even over
    // x11, as the next line shows.
    EXPECT_FALSE(session_wayland("", "x11"));
    EXPECT_TRUE(session_wayland("wayland-0", "x11"));
    // The session type is compared without regard to case.
    EXPECT_TRUE(session_wayland(nullptr, "Wayland"));
}

TEST(Linux, NotificationIconIsTheProgramsOwn) {
    veltora::test::TempHome dossier;
    EXPECT_EQ(icone_notification(""), "fr.veltora.Veltora");
    // The folder exists but has no icon in it yet, so the name is used, as for an empty path.
    EXPECT_EQ(icone_notification(dossier.path), "fr.veltora.Veltora");
    std::filesystem::create_directories(dossier.path + "/icone");
    // The temporary stream closes at the end of this statement, so the file is there for the next
    // call. Its content is not a real picture: being present is enough.
    std::ofstream(dossier.path + "/icone/veltora-128.png") << "png";
    EXPECT_EQ(icone_notification(dossier.path),
              "file://" + test::chemin_natif(dossier.path, "icone/veltora-128.png"));
}

// A Wayland session with XWayland runs on X11 unless the user chose; a lone window system is
// left to the toolkit. An empty variable counts as unset, as the toolkit reads it.
TEST(Systeme, WindowSystemChosenBeforeTheApplication) {
    struct Cas {
        std::map<std::string, std::string> env;
        // No value means that nothing is imposed and the toolkit chooses.
        std::optional<std::string> attendu;
    };
    const std::vector<Cas> cas = {
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}}, "xcb"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", "wayland"}},
         std::nullopt},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ":0"}, {"QT_QPA_PLATFORM", ""}}, "xcb"},
        {{{"WAYLAND_DISPLAY", "wayland-0"}}, std::nullopt},
        {{{"WAYLAND_DISPLAY", "wayland-0"}, {"DISPLAY", ""}}, std::nullopt},
        {{{"DISPLAY", ":0"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Cas& c : cas) {
        // A missing variable reads as an empty string, so the function cannot tell it from one set
        // to nothing.
        auto variable = [&](const char* nom) {
            auto it = c.env.find(nom);
            return it == c.env.end() ? std::string() : it->second;
        };
        EXPECT_EQ(plateforme_fenetres(variable), c.attendu) << c.env.size() << " variables";
    }
}
