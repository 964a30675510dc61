#include "breaks/score.h"

namespace veltora {

void CumulScores::ajouter(const std::string& pid, const std::string& res) {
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
    auto [it, neuf] = index_.try_emplace(pid, scores_.size());
    if (neuf) scores_.emplace_back(pid, 0);
    scores_[it->second].second += poids;
}

Scores score_pauses(const Json& historique) {
    CumulScores cumul;
    if (!historique.is_array()) return {};
    for (const auto& e : historique) {
        if (!e.is_object()) continue;
        auto id = e.find("pause_id");
        auto r = e.find("ressenti");
        if (id == e.end() || r == e.end() || !id->is_string() || !r->is_string()) continue;
        cumul.ajouter(id->get_ref<const std::string&>(), r->get_ref<const std::string&>());
    }
    return cumul.scores();
}

int score_de(const Scores& scores, const std::string& id) {
    for (const auto& [k, v] : scores)
        if (k == id) return v;
    return 0;
}

} // namespace veltora
