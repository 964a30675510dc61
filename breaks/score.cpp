#include "breaks/score.h"

#include <unordered_map>

namespace veltora {

Scores score_pauses(const Json& historique) {
    Scores scores;
    if (!historique.is_array()) return scores;
    std::unordered_map<std::string, std::size_t> index;
    for (const auto& e : historique) {
        if (!e.is_object()) continue;
        auto id = e.find("pause_id");
        auto r = e.find("ressenti");
        if (id == e.end() || r == e.end() || !id->is_string() || !r->is_string()) continue;
        const std::string& pid = id->get_ref<const std::string&>();
        const std::string& res = r->get_ref<const std::string&>();
        if (pid.empty()) continue;
        int poids;
        if (res == "mieux") poids = 2;
        else if (res == "pareil") poids = 0;
        else if (res == "moins_bien") poids = -2;
        else continue;
        auto [it, neuf] = index.try_emplace(pid, scores.size());
        if (neuf) scores.emplace_back(pid, 0);
        scores[it->second].second += poids;
    }
    return scores;
}

int score_de(const Scores& scores, const std::string& id) {
    for (const auto& [k, v] : scores)
        if (k == id) return v;
    return 0;
}

} // namespace veltora
