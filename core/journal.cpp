#include "core/journal.h"

#include "core/config.h"
#include "core/formats.h"
#include "core/heure_locale.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace veltora {

namespace {

// Whole seconds as stored: halves to even, kept within what a double holds exactly.
long long secondes_entieres(double s) {
    if (!std::isfinite(s)) return 0;
    return static_cast<long long>(std::clamp(arrondi_pair(s), -9e15, 9e15));
}

// Size and modification time of the file a path names; nothing when there is none.
std::optional<std::pair<std::uintmax_t, long long>> etat_fichier(const std::string& chemin) {
    std::error_code ec;
    const auto taille = std::filesystem::file_size(chemin, ec);
    if (ec) return std::nullopt;
    const auto date = std::filesystem::last_write_time(chemin, ec);
    if (ec) return std::nullopt;
    return std::pair{taille, static_cast<long long>(date.time_since_epoch().count())};
}

// What tells two entries apart: their date, start, type and end.
std::string identite(const Historique::Entree& e) {
    std::string id;
    for (const char* cle : {"date", "debut", "type", "fin"}) {
        auto v = e.trouver(cle);
        if (v && v->est_texte()) id += v->texte();
        id += '\x1f';
    }
    return id;
}

} // namespace

Historique historique_depuis(std::string_view texte) {
    Historique h;
    h.lire(texte);
    return h;
}

std::string historique_en_texte(const Historique& entrees) {
    std::string texte;
    entrees.ecrire(texte);
    return texte;
}

const Historique& Journal::load_historique() {
    garder_avant_ecriture_ = false;
    historique_.vider();
    std::string chemin = chemin_a_lire(HISTO_PATH(maison_));
    if (!existe(chemin)) return historique_;
    auto texte = lire_fichier(chemin);
    if (!texte || !historique_.lire(*texte)) {
        // Years of entries may sit behind one bad byte: never save over them unkept.
        garder_avant_ecriture_ = (chemin == HISTO_PATH(maison_));
    }
    if (chemin == HISTO_PATH(maison_)) vu_ = etat_fichier(chemin);
    return historique_;
}

void Journal::reprendre_ajouts() {
    // Two copies of the program (a home where no lock could be taken) or a restored file: an
    // entry this journal never read must not be erased by its next write.
    const std::string chemin = HISTO_PATH(maison_);
    auto etat = etat_fichier(chemin);
    if (!etat || etat == vu_ || garder_avant_ecriture_) return;
    auto texte = lire_fichier(chemin);
    Historique disque;
    if (!texte || !disque.lire(*texte)) return;
    std::unordered_set<std::string> connues;
    connues.reserve(historique_.size());
    for (const auto& e : historique_)
        connues.insert(identite(e));
    std::vector<Json> tous;
    for (const auto& e : disque)
        if (e.est_objet() && connues.insert(identite(e)).second) tous.push_back(e.en_json());
    vu_ = etat;
    if (tous.empty()) return;
    // The file stays in the order the phases started, whichever copy wrote them.
    std::optional<std::string> pause;
    if (entree_pause && *entree_pause < historique_.size())
        pause = identite(historique_[*entree_pause]);
    for (std::size_t i = 0; i < historique_.size(); ++i)
        tous.push_back(historique_.en_json(i));
    std::vector<std::pair<std::string, std::size_t>> ordre;
    ordre.reserve(tous.size());
    for (std::size_t i = 0; i < tous.size(); ++i)
        ordre.emplace_back(cfg_texte(tous[i], "date") + cfg_texte(tous[i], "debut"), i);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    historique_.vider();
    for (const auto& [cle, i] : ordre)
        historique_.ajouter(tous[i]);
    if (pause)
        for (std::size_t i = 0; i < historique_.size(); ++i)
            if (identite(historique_[i]) == *pause) entree_pause = i;
}

bool Journal::sauver() {
    try {
        reprendre_ajouts();
    } catch (...) {
    }
    return save_historique(historique_);
}

bool Journal::save_historique(const Historique& entrees) {
    try {
        std::string chemin = HISTO_PATH(maison_);
        en_attente_ = true;
        if (garder_avant_ecriture_) {
            // A journal that could be neither kept nor moved is never written over.
            if (!garder_illisible(chemin, clock_.now())) return false;
            garder_avant_ecriture_ = false;
        }
        // written in pieces: the text of a long journal is never whole in memory
        if (!ecrire_atomique(chemin, [&](const EcrireMorceau& e) { return entrees.ecrire(e); }))
            return false;
        vu_ = etat_fichier(chemin);
        en_attente_ = false;
        return true;
    } catch (...) {
        return false;
    }
}

bool Journal::sauver_en_attente() {
    return !en_attente_ || sauver();
}

void Journal::note_phase(const std::string& type, double prevue) {
    if (type == "attente") {
        phase_info.reset();
        return;
    }
    double maintenant = clock_.now();
    phase_info = PhaseInfo{type, maintenant, prevue};
    absence_cumul = 0.0;
    absence_sonde = maintenant;
}

bool Journal::log_phase(bool terminee, bool sautee, const ContexteEntree& c) {
    if (!phase_info) return false;
    PhaseInfo info = std::move(*phase_info);
    phase_info.reset();
    double maintenant = clock_.now();
    double reelle = std::max(0.0, maintenant - info.debut);
    if (!(reelle >= MIN_DUREE_LOG)) return false;

    Json e = Json::object();
    e["date"] = date_iso(info.debut);
    e["debut"] = heure_iso(info.debut);
    e["fin"] = heure_iso(maintenant);
    e["type"] = info.type;
    e["duree_prevue"] = secondes_entieres(info.prevue);
    e["duree_reelle"] = secondes_entieres(reelle);
    e["terminee"] = terminee;
    e["sautee"] = sautee;
    e["mode"] = c.mode_bureau ? "bureau" : "classique";
    long long absent = secondes_entieres(std::min(std::max(absence_cumul, 0.0), reelle));
    if (absent > 0) e["absent_s"] = absent;
    absence_cumul = 0.0;

    bool pour_pause = false;
    if (info.type == "work") {
        std::string intention = rogne(c.intention);
        if (!intention.empty()) e["intention"] = intention;
    } else if (c.pause_courante) {
        e["pause_id"] = c.pause_id;
        if (c.etat && !c.etat->empty()) e["etat"] = *c.etat;
        if (c.pause_faite) e["pause_faite"] = *c.pause_faite;
        if (c.ressenti) e["ressenti"] = *c.ressenti;
        pour_pause = true;
    }

    if (info.type != "work" && c.apres_appel) e["apres_appel"] = true;

    historique_.ajouter(e);
    if (pour_pause) entree_pause = historique_.size() - 1;
    sauver();
    return true;
}

} // namespace veltora
