// The journal as one document, for tests that compare or index it whole.
#pragma once

#include "core/historique.h"

namespace veltora::test {

inline Json en_tableau(const Historique& h) {
    Json tableau = Json::array();
    for (std::size_t i = 0; i < h.size(); ++i)
        tableau.push_back(h.en_json(i));
    return tableau;
}

} // namespace veltora::test
