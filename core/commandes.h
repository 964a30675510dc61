// Driving the running copy from outside: the command line, the words a second launch leaves in
// the signal file, and the state a status bar or a script reads back.
#pragma once

#include "core/moteur.h"

#include <optional>
#include <string>
#include <vector>

namespace veltora {

enum class Commande { afficher, basculer, passer, reinitialiser, etat, aide };

struct LigneCommande {
    // Nothing for a plain launch.
    std::optional<Commande> commande;
    bool json = false;
    bool suivre = false;
    // An option we do not know, or a combination that means nothing: the help goes to standard
    // error and the exit status is 2.
    bool erreur = false;
};

// The program's own arguments (argv without the program's name). Arguments that do not start
// with "--" belong to the toolkit (-platform, -display…) and are left alone.
LigneCommande analyser_arguments(const std::vector<std::string>& arguments);

// The word a command leaves in the signal file, one per line.
const char* mot_commande(Commande c);
// The commands in the signal file's text, in order. An empty file means "show"; unknown lines
// are skipped, and a long file is read only as far as its first few commands.
std::vector<Commande> lire_commandes(const std::string& texte);

inline constexpr int STATUT_ABSENT = 3;
inline constexpr int STATUT_USAGE = 2;
inline constexpr const char* MESSAGE_ABSENT = "Veltora n'est pas lancé.";
std::string texte_aide();

// What the running copy publishes. It changes at a start, a pause, a phase change or a reset,
// never with the seconds: a reader computes the countdown from `fin`.
struct EtatExterieur {
    std::string phase = "work"; // the phase's id
    bool en_pause = false;
    bool en_marche = false;
    bool termine = false;
    long long restant = 0; // seconds left at the last change, rounded up as the clock shows them
    long long fin = 0;     // the deadline, in Unix milliseconds; 0 when not running
    int session = 1;
    bool operator==(const EtatExterieur&) const = default;
};

// `maintenant` is wall time in seconds.
EtatExterieur etat_exterieur(const EtatMoteur& e, double maintenant);
// Seconds left at `maintenant` (wall time, seconds): from `fin` while running.
long long restant_a(const EtatExterieur& e, double maintenant);
// The window title's countdown and phase words, without "Veltora - ": "24:13 Travail",
// "24:13 Travail (en pause)", "termine" once the series is over.
std::string ligne_etat(const EtatExterieur& e, double maintenant);
// One JSON object on one line: phase, libelle, restant_s, en_pause, en_marche, termine,
// session, fin.
std::string json_etat(const EtatExterieur& e, double maintenant);
// The state as the running copy's state file holds it (the same object, with the seconds left
// at the last change), and back; nothing for a text that is not such a record.
std::string ecrire_etat(const EtatExterieur& e);
std::optional<EtatExterieur> lire_etat(const std::string& texte);

} // namespace veltora
