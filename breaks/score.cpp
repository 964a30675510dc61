/*
 * Sums the journal's feedback into one score per exercise. score_pauses picks the two fields out
 * of each entry and CumulScores adds them up, with index_ mapping an id to its position in
 * scores_.
 */
#include "breaks/score.h"

namespace veltora {

void CumulScores::ajouter(std::string_view pid, std::string_view res) {
    if (pid.empty()) return;
    int poids;
    if (res == "mieux")
        poids = 2;
    else if (res == "pareil")
        poids = 0;
    else if (res == "moins_bien")
        poids = -2;
    else
        return;
    // A new id is appended even with weight 0, so "pareil" alone creates an entry. "mieux",
    // "mieux", "moins_bien" add up to 2.
    auto it = index_.find(pid);
    if (it == index_.end()) {
        it = index_.emplace(std::string(pid), scores_.size()).first;
        scores_.emplace_back(pid, 0);
    }
    scores_[it->second].second += poids;
}

Scores score_pauses(const Historique& historique) {
    CumulScores cumul;
    for (const auto& e : historique) {
        std::optional<Historique::Valeur> id, r;
        for (const auto& c : e) {
            if (c.cle() == "pause_id")
                id = c.valeur();
            else if (c.cle() == "ressenti")
                r = c.valeur();
        }
        // Both fields must be present and be text; a null pause_id, from a break without an id, is
        // skipped here.
        if (!id || !r || !id->est_texte() || !r->est_texte()) continue;
        cumul.ajouter(id->texte(), r->texte());
    }
    return cumul.scores();
}

int score_de(const Scores& scores, const std::string& id) {
    for (const auto& [k, v] : scores)
        if (k == id) return v;
    return 0;
}

} // namespace veltora
