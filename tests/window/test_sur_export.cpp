/*
 * Checks the journal export from the proposed file name, through the save dialog's type list, to
 * the file written and the message shown. The first two tests inspect a real QFileDialog without
 * showing it; the last passes sur_export a function that answers in the dialog's place. TempHome
 * comes first in each test because the proposed folder is expected to be its path.
 */
#include "core/heure_locale.h"
#include "support/fakes.h"
#include "tracking/export.h"
#include "window/sur_export.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace veltora;
using veltora::test::TempHome;

TEST(SurExport, TheSaveDialogAsksAsItShould) {
    TempHome home;
    DemandeExport d = demande_export(depuis_local(2025, 3, 10, 9, 0, 0));
    EXPECT_EQ(d.titre, "Exporter le journal");
    EXPECT_EQ(d.nom_defaut, "veltora-journal-2025-03-10.csv");
    EXPECT_EQ(d.dossier.toStdString(), home.path);
    auto dlg = dialogue_export(nullptr, d);
    EXPECT_EQ(dlg->windowTitle(), "Exporter le journal");
    EXPECT_EQ(dlg->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dlg->nameFilters(),
              (QStringList{"Tableur (CSV) (*.csv)", "Donnees completes (JSON) (*.json)"}));
    EXPECT_EQ(dlg->selectedNameFilter(), "Tableur (CSV) (*.csv)");
    EXPECT_EQ(dlg->defaultSuffix(), "csv");
    // Compared in canonical form, since a temporary folder reached through a symbolic link can be
    // spelled in two ways.
    EXPECT_EQ(QDir(dlg->directory()).canonicalPath(), QDir(d.dossier).canonicalPath());
    ASSERT_EQ(dlg->selectedFiles().size(), 1);
    EXPECT_TRUE(dlg->selectedFiles()[0].endsWith("/veltora-journal-2025-03-10.csv"));
}

TEST(SurExport, TheChosenTypeGivesTheSuffixOfANameWithout) {
    TempHome home;
    const struct {
        int type;
        const char* tape;
        const char* attendu;
    } cas[] = {
        {1, "donnees", "donnees.json"},
        {0, "donnees", "donnees.csv"},
        {1, "donnees.csv", "donnees.csv"}, // a suffix typed stays
        {1, "Journal.JSON", "Journal.JSON"},
    };
    for (const auto& c : cas) {
        // A new dialog for each case, so no type or name carries over from the one before.
        auto dlg = dialogue_export(nullptr, demande_export(depuis_local(2025, 3, 10, 9, 0, 0)));
        // A native dialog has no Qt child widgets; with this option set first, the two findChild
        // calls below can find the list and the name field.
        dlg->setOption(QFileDialog::DontUseNativeDialog);
        auto* types = dlg->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* nom = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(types && nom);
        // As a person picks it in the list.
        types->setCurrentIndex(c.type);
        // setCurrentIndex does not emit activated or textActivated, which Qt keeps for a choice
        // made by the user, so both are emitted by hand.
        emit types->activated(c.type);
        emit types->textActivated(types->currentText());
        nom->setText(QString::fromUtf8(c.tape));
        ASSERT_EQ(dlg->selectedFiles().size(), 1);
        EXPECT_EQ(QFileInfo(dlg->selectedFiles()[0]).fileName().toStdString(), c.attendu) << c.tape;
    }
    EXPECT_EQ(suffixe_du_type(QStringLiteral("Donnees completes (JSON) (*.json)")), "json");
    EXPECT_EQ(suffixe_du_type(QStringLiteral("Tout")), "");
}

TEST(SurExport, WhatTheLinkShows) {
    TempHome home;
    Historique h(Json::parse(R"([{"date": "2025-03-10", "type": "work", "terminee": true}])"));
    double maintenant = depuis_local(2025, 3, 10, 9, 0, 0);
    auto choisir = [](std::optional<QString> r) {
        return [r](QWidget*, const DemandeExport&) { return r; };
    };

    EXPECT_FALSE(sur_export(nullptr, h, maintenant, choisir(std::nullopt))); // cancelled
    EXPECT_FALSE(sur_export(nullptr, h, maintenant, {}));                    // no dialog

    QString chemin = QString::fromStdString(home.file("export été.json"));
    auto ok = sur_export(nullptr, h, maintenant, choisir(chemin));
    ASSERT_TRUE(ok);
    EXPECT_TRUE(ok->reussi);
    EXPECT_EQ(ok->texte, "Enregistré : export été.json");
    EXPECT_EQ(lire_fichier(home.file("export été.json")), journal_json(Historique(h)));

    // The folder "absent" is never created, so the write fails. A result still comes back, with
    // reussi false, unlike the empty one of a cancelled dialog.
    auto echec = sur_export(nullptr, h, maintenant,
                            choisir(QString::fromStdString(home.file("absent/x.csv"))));
    ASSERT_TRUE(echec);
    EXPECT_FALSE(echec->reussi);
    EXPECT_EQ(echec->texte, "L'export a échoué");
}
