/*
 * Watches a real temporary folder and checks that the callback runs for one file name and not for
 * its neighbours. Reports arrive through the Qt event loop, so the tests wait with QTest instead
 * of checking at once.
 */
#include "platform/shared/instance.h"
#include "platform/shared/veille_fichier.h"

#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>

using namespace veltora;

namespace {

struct Dossier {
    QTemporaryDir tmp;
    // Members are built in order of declaration, so `tmp` must stay above `chemin`, which reads
    // its path.
    std::string chemin = tmp.path().toStdString();
    std::string operator/(const char* nom) const { return chemin + "/" + nom; }
};

} // namespace

TEST(VeilleFichier, ReportsItsNameAndNoOther) {
    Dossier d;
    int vus = 0;
    VeilleFichier veille(d.chemin, ".veltora.show", [&] { ++vus; });
    ASSERT_TRUE(veille.active());

    // Neighbours, one a longer name that starts with the watched one: nothing.
    toucher(d / "notes.txt");
    toucher(d / ".veltora.show.tmp");
    toucher(d / ".veltora.sho");
    // Lets the event loop run, so that a wrong report has time to arrive before the count is
    // checked.
    QTest::qWait(100);
    EXPECT_EQ(vus, 0);

    struct Cas {
        const char* quoi;
        std::function<void()> faire;
    };
    // The order matters: touching again and moving in both need the file left by the first case.
    const std::vector<Cas> cas = {
        {"created", [&] { toucher(d / ".veltora.show"); }},
        {"touched again", [&] { toucher(d / ".veltora.show"); }},
        {"moved in",
         [&] {
             std::filesystem::remove(d / ".veltora.show");
             toucher(d / "a-deplacer");
             std::filesystem::rename(d / "a-deplacer", d / ".veltora.show");
         }},
    };
    for (const Cas& c : cas) {
        const int avant = vus;
        c.faire();
        // One action may be reported more than once, so the count only has to rise.
        EXPECT_TRUE(QTest::qWaitFor([&] { return vus > avant; }, 2000)) << c.quoi;
    }
}

TEST(VeilleFichier, AFolderThatCannotBeWatchedOrGoesLeavesItInactive) {
    Dossier d;
    VeilleFichier absent(d / "absent", ".veltora.show", [] {});
    EXPECT_FALSE(absent.active());
    // An ordinary file exists at this path, but only a folder can be watched.
    toucher(d / "fichier");
    VeilleFichier pas_un_dossier(d / "fichier", ".veltora.show", [] {});
    EXPECT_FALSE(pas_un_dossier.active());

    // Once the folder is removed, the watch says so and stops.
    std::filesystem::create_directory(d / "maison");
    int vus = 0;
    VeilleFichier veille(d / "maison", ".veltora.show", [&] { ++vus; });
    ASSERT_TRUE(veille.active());
    std::filesystem::remove(d / "maison");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !veille.active(); }, 2000));
    // The removal itself calls the callback, so the owner learns of it.
    EXPECT_GE(vus, 1);
}
