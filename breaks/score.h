// How much good each exercise did, from the feedback stored in the journal.
#pragma once

#include "core/historique.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace veltora {

// Per break id: +2 for each "mieux", 0 for "pareil", -2 for "moins_bien", in the order in which
// each id first occurs with a feedback. A break never rated is absent (and counts as 0).
using Scores = std::vector<std::pair<std::string, int>>;
Scores score_pauses(const Historique& historique);

// The same sum, fed one entry's fields at a time, for readers that already walk the journal.
class CumulScores {
  public:
    void ajouter(std::string_view pause_id, std::string_view ressenti);
    const Scores& scores() const { return scores_; }

  private:
    // looked up by view: a rated break costs no copy of its id once it is known
    struct Hachage {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    Scores scores_;
    std::unordered_map<std::string, std::size_t, Hachage, std::equal_to<>> index_;
};

// The score of one id in `scores`, 0 when absent.
int score_de(const Scores& scores, const std::string& id);

} // namespace veltora
