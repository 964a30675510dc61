/*
 * Turns command-line options into commands, reads commands back from text lines, and converts the
 * engine's state to and from JSON. One table ties each option to its word, and both parsing and
 * reading rely on it. The published state carries an absolute deadline beside the remaining
 * seconds, so restant_a can work out a live countdown from the current time without a new record.
 * json_etat and ligne_etat use it, while ecrire_etat stores the seconds as they were.
 */
#include "core/commandes.h"

#include "core/fichiers.h"
#include "core/formats.h"

#include <algorithm>
#include <cmath>

namespace veltora {

namespace {

struct Mot {
    const char* option;
    const char* mot;
    Commande commande;
};
constexpr Mot MOTS[] = {
    {"--afficher", "afficher", Commande::afficher},
    {"--basculer", "basculer", Commande::basculer},
    {"--passer", "passer", Commande::passer},
    {"--reinitialiser", "reinitialiser", Commande::reinitialiser},
    {"--etat", "etat", Commande::etat},
    {"--aide", "aide", Commande::aide},
    {"--help", "aide", Commande::aide},
};

// More than a hand or a script sends between two looks at the file.
constexpr std::size_t COMMANDES_MAX = 32;

// An all-blank string is emptied by the first erase; in the second, npos + 1 wraps to 0, which is
// a valid position in an empty string.
std::string trim(std::string s) {
    const char* blancs = " \t\r\n";
    s.erase(0, s.find_first_not_of(blancs));
    s.erase(s.find_last_not_of(blancs) + 1);
    return s;
}

} // namespace

// An unknown option or two different commands is an error, though repeating one is not: --passer
// --passer is accepted, --passer --basculer is refused. Errors are only recorded, and the loop
// goes on.
LigneCommande analyser_arguments(const std::vector<std::string>& arguments) {
    LigneCommande l;
    for (const std::string& a : arguments) {
        if (a.rfind("--", 0) != 0) continue;
        if (a == "--json") {
            l.json = true;
            continue;
        }
        if (a == "--suivre") {
            l.suivre = true;
            continue;
        }
        auto it = std::find_if(std::begin(MOTS), std::end(MOTS),
                               [&](const Mot& m) { return a == m.option; });
        if (it == std::end(MOTS) || (l.commande && *l.commande != it->commande)) {
            l.erreur = true;
            continue;
        }
        l.commande = it->commande;
    }
    // --json and --suivre qualify --etat only.
    if ((l.json || l.suivre) && l.commande != Commande::etat) l.erreur = true;
    if (l.erreur) l.commande = Commande::aide;
    return l;
}

const char* mot_commande(Commande c) {
    for (const Mot& m : MOTS)
        if (m.commande == c) return m.mot;
    return "";
}

// Blank text asks to show the window, but text holding only unknown lines gives an empty list.
std::vector<Commande> lire_commandes(const std::string& texte) {
    std::vector<Commande> commandes;
    if (trim(texte).empty()) return {Commande::afficher};
    std::size_t debut = 0;
    while (debut < texte.size() && commandes.size() < COMMANDES_MAX) {
        std::size_t fin = texte.find('\n', debut);
        if (fin == std::string::npos) fin = texte.size();
        const std::string ligne = trim(texte.substr(debut, std::min<std::size_t>(fin - debut, 64)));
        debut = fin + 1;
        // Only these four are accepted, so the words etat and aide are skipped like unknown ones.
        // The limit of 32 counts recognised commands, not lines.
        for (Commande c :
             {Commande::afficher, Commande::basculer, Commande::passer, Commande::reinitialiser})
            if (ligne == mot_commande(c)) commandes.push_back(c);
    }
    return commandes;
}

std::string texte_aide() {
    return "Usage : veltora [commande]\n"
           "Sans commande, lance Veltora, ou ramène au premier plan celui qui tourne.\n"
           "  --basculer        démarre, met en pause ou reprend (comme Espace)\n"
           "  --passer          passe à la phase suivante\n"
           "  --reinitialiser   revient à la première session, à l'arrêt\n"
           "  --afficher        montre la fenêtre\n"
           "  --etat            écrit le décompte et la phase, par exemple « 24:13 Travail »\n"
           "  --etat --json     le même état en JSON (phase, restant_s, en_pause, session, fin)\n"
           "  --etat --suivre   écrit l'état chaque seconde, jusqu'à ce que Veltora quitte\n"
           "  --aide, --help    ce texte\n"
           "Sans Veltora lancé, les commandes sortent avec le statut 3.\n";
}

EtatExterieur etat_exterieur(const EtatMoteur& e, double maintenant) {
    EtatExterieur x;
    x.phase = id_phase(e.phase);
    x.en_marche = e.running;
    x.termine = e.finished;
    x.en_pause = e.en_pause();
    x.session = e.session;
    const double reste = e.running && e.deadline ? *e.deadline - maintenant : e.remaining;
    // Adding 0.999 before truncating rounds up to whole seconds: 12.4 gives 13, while 12.0005
    // stays 12. A passed deadline gives 0 rather than a negative count.
    x.restant = e.finished ? 0 : (long long)std::max(0.0, std::trunc(reste + 0.999));
    if (e.running && e.deadline) x.fin = (long long)std::llround(*e.deadline * 1000.0);
    return x;
}

long long restant_a(const EtatExterieur& e, double maintenant) {
    if (e.termine) return 0;
    // With no deadline to measure from, a paused state keeps its recorded seconds whatever the
    // time.
    if (!e.en_marche || e.fin <= 0) return e.restant;
    // Milliseconds go back to seconds, with the same rounding as etat_exterieur: fin = 100000 at
    // 98.5 leaves 1.5, given as 2.
    return (long long)std::max(0.0, std::trunc(double(e.fin) / 1000.0 - maintenant + 0.999));
}

std::string ligne_etat(const EtatExterieur& e, double maintenant) {
    if (e.termine) return "termine";
    std::string l = format_horloge(double(restant_a(e, maintenant))) + " " + libelle_phase(e.phase);
    if (e.en_pause) l += " (en pause)";
    return l;
}

namespace {
Json en_json(const EtatExterieur& e, long long restant) {
    Json j;
    j["phase"] = e.phase;
    j["libelle"] = libelle_phase(e.phase);
    j["restant_s"] = restant;
    j["en_pause"] = e.en_pause;
    j["en_marche"] = e.en_marche;
    j["termine"] = e.termine;
    j["session"] = e.session;
    j["fin"] = e.fin;
    return j;
}
} // namespace

std::string json_etat(const EtatExterieur& e, double maintenant) {
    return en_json(e, restant_a(e, maintenant)).dump();
}

std::string ecrire_etat(const EtatExterieur& e) {
    return en_json(e, e.restant).dump();
}

// phase, restant_s, fin and session must be present with the right type, and the phase must be a
// known id, or the record is refused. A missing or mistyped flag reads as false, and libelle is
// ignored because it follows from the phase.
std::optional<EtatExterieur> lire_etat(const std::string& texte) {
    std::optional<Json> j = lire_json(texte);
    if (!j || !j->is_object()) return std::nullopt;
    auto texte_de = [&](const char* k) -> const Json* {
        auto it = j->find(k);
        return it != j->end() && it->is_string() ? &*it : nullptr;
    };
    auto booleen = [&](const char* k) {
        auto it = j->find(k);
        return it != j->end() && it->is_boolean() && it->get<bool>();
    };
    auto entier = [&](const char* k) -> std::optional<long long> {
        auto it = j->find(k);
        if (it == j->end() || !it->is_number_integer()) return std::nullopt;
        return it->get<long long>();
    };
    const Json* phase = texte_de("phase");
    auto restant = entier("restant_s");
    auto fin = entier("fin");
    auto session = entier("session");
    if (!phase || !phase_depuis_id(phase->get<std::string>()) || !restant || !fin || !session)
        return std::nullopt;
    EtatExterieur e;
    e.phase = phase->get<std::string>();
    e.en_pause = booleen("en_pause");
    e.en_marche = booleen("en_marche");
    e.termine = booleen("termine");
    // Out-of-range numbers are pulled into range rather than refused; session is capped at 2^20,
    // so the cast to int cannot overflow.
    e.restant = std::clamp<long long>(*restant, 0, 1LL << 40);
    e.fin = std::max<long long>(0, *fin);
    e.session = int(std::clamp<long long>(*session, 0, 1 << 20));
    return e;
}

} // namespace veltora
