/*
 * Reads the macOS motion preference by running `defaults` through Processes, where a probe that is
 * not ok counts as false.
 */
#include "platform/shared/mouvement.h"

namespace veltora {

std::vector<std::string> commande_reduction_mouvement() {
    return {"defaults", "read", "com.apple.universalaccess", "reduceMotion"};
}

bool reduction_selon_defaults(Processes& processes) {
    ProbeResult r = processes.probe(commande_reduction_mouvement(), DELAI_REDUCTION_MS);
    if (!r.ok) return false;
    const char* blancs = " \t\r\n\f\v";
    auto debut = r.output.find_first_not_of(blancs);
    if (debut == std::string::npos) return false;
    auto fin = r.output.find_last_not_of(blancs);
    // "1\n" leaves one character to compare and matches; "10" leaves two and does not.
    return r.output.compare(debut, fin - debut + 1, "1") == 0;
}

} // namespace veltora
