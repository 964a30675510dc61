// What only Windows does to the program's files: profile folders outside the ANSI code page,
// files held open by another program, locks left by a dead process, and the system's own zone.
#include "core/config.h"
#include "core/fichiers.h"
#include "core/heure_locale.h"
#include "core/journal.h"
#include "platform/shared/instance.h"
#include "platform/shared/services.h"
#include "support/fakes.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>
#include <windows.h>

using namespace veltora;
using veltora::test::TempHome;
namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* VARIABLE_ENFANT = L"VELTORA_VERROU_ENFANT";

// Run as a child by the dead-process case: takes the lock the variable names and dies holding it.
[[maybe_unused]] const bool enfant_verrou = [] {
    const wchar_t* chemin = _wgetenv(VARIABLE_ENFANT);
    if (!chemin || !*chemin) return false;
    VerrouInstance verrou(texte_chemin(fs::path(chemin)));
    const bool pris = verrou.prendre();
    TerminateProcess(GetCurrentProcess(), pris ? 9 : 1);
    return true;
}();

// The C runtime reads TZ in a format of its own and gets "Europe/Paris" wrong: the suite takes
// the system's zone, which wine derives from the host's TZ.
class FuseauSysteme : public ::testing::Environment {
  public:
    void SetUp() override {
        _wputenv_s(L"TZ", L"");
        _tzset();
    }
};
[[maybe_unused]] const auto* fuseau_systeme =
    ::testing::AddGlobalTestEnvironment(new FuseauSysteme);

HANDLE ouvrir_sans_partage(const std::string& chemin) {
    // what an editor or a backup tool does: others may read, nobody may replace
    return CreateFileW(chemin_systeme(chemin).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

int temporaires(const std::string& dossier) {
    int n = 0;
    for (auto& e : fs::directory_iterator(chemin_systeme(dossier)))
        n += texte_chemin(e.path().filename()).find(".tmp-") != std::string::npos;
    return n;
}

} // namespace

// Profile folders whose names the ANSI code page cannot spell: settings, journal and lock all
// live there and work there.
TEST(Windows, ProfileFoldersOutsideTheCodePage) {
    for (const char* nom : {"Hélène", "Paweł", "王芳"}) {
        SCOPED_TRACE(nom);
        TempHome home(nom);
        ASSERT_NE(home.path.find(nom), std::string::npos);
        EXPECT_EQ(dossier_maison(), home.path);
        EXPECT_TRUE(fs::is_directory(chemin_systeme(home.path)));

        Json cfg = DEFAULTS();
        cfg["work"] = 600;
        ASSERT_TRUE(ConfigStore().save_config(cfg, 1'765'790'000.0));
        EXPECT_EQ(ConfigStore().load_config()["work"], 600);
        EXPECT_TRUE(fs::is_regular_file(chemin_systeme(CONFIG_PATH())));

        test::FakeClock clock;
        Journal j(clock);
        j.load_historique();
        j.note_phase("work", 1500);
        clock.advance(60);
        ASSERT_TRUE(j.log_phase(true, false, {}));
        EXPECT_EQ(Journal(clock).load_historique().size(), 1u);

        VerrouInstance a(LOCK_PATH());
        ASSERT_TRUE(a.prendre());
        EXPECT_TRUE(fs::is_regular_file(chemin_systeme(LOCK_PATH())));
        EXPECT_EQ(lire_fichier(LOCK_PATH()), std::to_string(mon_pid()));
        VerrouInstance b(LOCK_PATH());
        EXPECT_FALSE(b.prendre());
        EXPECT_EQ(b.instance_existante(), mon_pid());
        a.liberer();
        EXPECT_FALSE(existe(LOCK_PATH()));
        EXPECT_TRUE(b.prendre());
        b.liberer();
    }
}

// A save while another program holds the file: tried again until it lets go; when it never
// does, the save fails, the old content stays and nothing is left beside it.
TEST(Windows, ASaveWaitsForAFileHeldOpenThenKeepsItSafe) {
    TempHome home;
    const std::string f = home.file(".veltora.json");
    ASSERT_TRUE(ecrire_atomique(f, "ancien"));

    HANDLE tenu = ouvrir_sans_partage(f);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    std::thread lache([tenu] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(tenu);
    });
    EXPECT_TRUE(ecrire_atomique(f, "nouveau"));
    lache.join();
    EXPECT_EQ(lire_fichier(f), "nouveau");

    tenu = ouvrir_sans_partage(f);
    ASSERT_NE(tenu, INVALID_HANDLE_VALUE);
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_FALSE(ecrire_atomique(f, "perdu"));
    const auto attente = std::chrono::steady_clock::now() - debut;
    CloseHandle(tenu);
    EXPECT_GE(attente, std::chrono::milliseconds(500)); // it did wait
    EXPECT_EQ(lire_fichier(f), "nouveau");
    EXPECT_EQ(temporaires(home.path), 0);
}

// A lock whose holder died without releasing it (killed, crashed) blocks nobody: the system let
// go of the lock with the process.
TEST(Windows, TheLockOfADeadProcessBlocksNobody) {
    TempHome home;
    const std::string verrou = LOCK_PATH();
    wchar_t exe[MAX_PATH * 4];
    ASSERT_GT(GetModuleFileNameW(nullptr, exe, MAX_PATH * 4), 0u);
    std::wstring ligne = L"\"" + std::wstring(exe) + L"\" --gtest_list_tests";
    SetEnvironmentVariableW(VARIABLE_ENFANT, chemin_systeme(verrou).c_str());
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    const bool lance = CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                      nullptr, &si, &pi);
    SetEnvironmentVariableW(VARIABLE_ENFANT, nullptr);
    ASSERT_TRUE(lance);
    WaitForSingleObject(pi.hProcess, 30000);
    DWORD code = 0;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    ASSERT_EQ(code, 9u) << "the child did not take the lock";

    EXPECT_EQ(lire_fichier(verrou), std::to_string(pi.dwProcessId));
    EXPECT_FALSE(processus_vivant(pi.dwProcessId));
    VerrouInstance a(verrou);
    EXPECT_FALSE(a.instance_existante());
    ASSERT_TRUE(a.prendre());
    EXPECT_EQ(lire_fichier(verrou), std::to_string(mon_pid()));
    a.liberer();
}

// Local time across both changes of 2025, from the system's zone rather than TZ.
TEST(Windows, SummerTimeFromTheSystemZone) {
    TIME_ZONE_INFORMATION zone{};
    GetTimeZoneInformation(&zone);
    if (zone.Bias != -60 || zone.DaylightBias != -60)
        GTEST_SKIP() << "the system's zone is not Central European Time (run wine with "
                        "TZ=Europe/Paris)";
    struct Cas {
        double t;
        int heure, minute;
        bool ete;
    };
    const Cas cas[] = {
        {1743296399, 1, 59, false}, // 30 March, the last second of winter time
        {1743296400, 3, 0, true},   // and the next one
        {1761440399, 2, 59, true},  // 26 October, the last second of summer time
        {1761440400, 2, 0, false},  // the same hour again
    };
    for (const Cas& c : cas) {
        HeureLocale h = en_local(c.t);
        EXPECT_EQ(h.heure, c.heure) << c.t;
        EXPECT_EQ(h.minute, c.minute) << c.t;
        EXPECT_EQ(h.ete, c.ete) << c.t;
    }
    EXPECT_EQ(depuis_local(2025, 3, 30), 1743289200);
    EXPECT_EQ(depuis_local(2025, 3, 31) - depuis_local(2025, 3, 30), 23 * 3600);
    EXPECT_EQ(depuis_local(2025, 10, 27) - depuis_local(2025, 10, 26), 25 * 3600);
    EXPECT_EQ(minuit_local(1743296400), 1743289200);
}

// The native services the program calls, from the same object it makes.
TEST(Windows, TheSystemsIdleClockIsRead) {
    auto natifs = creer_natifs();
    const auto inactif = natifs->inactivite();
    ASSERT_TRUE(inactif);
    EXPECT_GE(*inactif, 0);
}
