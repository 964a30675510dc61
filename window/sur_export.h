// The export link's action: a save dialog, then the export, then the text the link shows.
#pragma once

#include "core/fichiers.h"
#include "core/historique.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class QFileDialog;
class QWidget;

namespace veltora {

// What the save dialog asks.
struct DemandeExport {
    QString titre;      // "Exporter le journal"
    QString nom_defaut; // "veltora-journal-YYYY-MM-DD.csv"
    QString dossier;    // the home folder
    QString extension;  // "csv", added when the name has none
    QStringList types;  // "Tableur (CSV) (*.csv)", then "Donnees completes (JSON) (*.json)"
};

DemandeExport demande_export(double maintenant);

// The chosen path, or nothing when cancelled or when the dialog could not open. Tests put a
// function of their own here; the program uses choisir_avec_dialogue.
using ChoisirFichier = std::function<std::optional<QString>(QWidget* parent, const DemandeExport&)>;

// "csv" of "Tableur (CSV) (*.csv)"; empty when the type names no single suffix.
QString suffixe_du_type(const QString& type);

// The toolkit's dialog built from `demande`, not yet shown.
std::unique_ptr<QFileDialog> dialogue_export(QWidget* parent, const DemandeExport& demande);
std::optional<QString> choisir_avec_dialogue(QWidget* parent, const DemandeExport& demande);

struct IssueExport {
    QString texte;       // "Enregistré : <name>" or "L'export a échoué"
    bool reussi = false; // the link goes back to "Exporter le journal" 6000 ms after a success
};

inline constexpr int EXPORT_RETOUR_MS = 6000;
inline const QString EXPORT_LIEN = QStringLiteral("Exporter le journal");

// Asks where and exports. Nothing when the user cancelled (the link stays as it is).
std::optional<IssueExport> sur_export(QWidget* parent, const Historique& historique,
                                      double maintenant,
                                      const ChoisirFichier& choisir = choisir_avec_dialogue);

} // namespace veltora
