#include "window/sur_export.h"

#include "core/heure_locale.h"
#include "tracking/export.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace veltora {

DemandeExport demande_export(double maintenant) {
    DemandeExport d;
    d.titre = QStringLiteral("Exporter le journal");
    QString produit =
        QStringLiteral("Veltora").toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
    d.nom_defaut = produit + QStringLiteral("-journal-") +
                   QString::fromStdString(date_iso(maintenant)) + QStringLiteral(".csv");
    d.dossier = QString::fromStdString(dossier_maison());
    d.extension = QStringLiteral("csv");
    d.types = {QStringLiteral("Tableur (CSV) (*.csv)"),
               QStringLiteral("Donnees completes (JSON) (*.json)")};
    return d;
}

QString suffixe_du_type(const QString& type) {
    const int debut = type.lastIndexOf(QStringLiteral("(*."));
    if (debut < 0 || !type.endsWith(QLatin1Char(')'))) return {};
    return type.mid(debut + 3, type.size() - debut - 4);
}

std::unique_ptr<QFileDialog> dialogue_export(QWidget* parent, const DemandeExport& d) {
    auto dlg = std::make_unique<QFileDialog>(parent, d.titre, d.dossier);
    dlg->setAcceptMode(QFileDialog::AcceptSave);
    dlg->setFileMode(QFileDialog::AnyFile);
    dlg->setNameFilters(d.types);
    dlg->selectNameFilter(d.types.value(0));
    dlg->setDefaultSuffix(d.extension);
    // A name typed without a suffix takes the chosen type's, and so its format.
    QFileDialog* f = dlg.get();
    QObject::connect(f, &QFileDialog::filterSelected, f, [f](const QString& type) {
        const QString suffixe = suffixe_du_type(type);
        if (!suffixe.isEmpty()) f->setDefaultSuffix(suffixe);
    });
    dlg->selectFile(QDir(d.dossier).filePath(d.nom_defaut));
    return dlg;
}

std::optional<QString> choisir_avec_dialogue(QWidget* parent, const DemandeExport& d) {
    try {
        auto dlg = dialogue_export(parent, d);
        if (dlg->exec() != QDialog::Accepted) return std::nullopt;
        QStringList choisis = dlg->selectedFiles();
        if (choisis.isEmpty() || choisis.first().isEmpty()) return std::nullopt;
        return choisis.first();
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<IssueExport> sur_export(QWidget* parent, const Historique& historique,
                                      double maintenant, const ChoisirFichier& choisir) {
    std::optional<QString> chemin;
    try {
        if (choisir) chemin = choisir(parent, demande_export(maintenant));
    } catch (...) {
        chemin.reset();
    }
    if (!chemin || chemin->isEmpty()) return std::nullopt;
    auto ecrit = exporter_journal(historique, chemin->toStdString());
    if (!ecrit) return IssueExport{QStringLiteral("L'export a échoué"), false};
    return IssueExport{QStringLiteral("Enregistré : ") + QFileInfo(*chemin).fileName(), true};
}

} // namespace veltora
