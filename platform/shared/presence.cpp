/*
 * Answers the presence questions from the text of system commands on macOS and from natifs_ on
 * Windows. A macOS probe that is not ok gives no idle time or an empty name.
 */
#include "platform/shared/presence.h"

#include "platform/shared/services.h"

#include <cctype>

namespace veltora {

std::optional<long long> PresenceMac::secondes_inactivite() {
    ProbeResult r = processes_.probe({"ioreg", "-c", "IOHIDSystem"}, DELAI_SONDE_MS);
    if (!r.ok) return std::nullopt;
    return inactivite_ioreg(r.output);
}

// Two probes in a row: the output of the first is the argument of the second, so the two delays
// add up, 3 s each.
std::string PresenceMac::application_au_premier_plan() {
    ProbeResult front = processes_.probe({"lsappinfo", "front"}, DELAI_SONDE_MS);
    if (!front.ok) return "";
    std::string asn = front.output;
    while (!asn.empty() && std::isspace(static_cast<unsigned char>(asn.back())))
        asn.pop_back();
    std::size_t a = 0;
    while (a < asn.size() && std::isspace(static_cast<unsigned char>(asn[a])))
        ++a;
    // Without the trim, the line's ending would be passed on inside the argument.
    asn = asn.substr(a);
    if (asn.empty()) return "";
    ProbeResult info =
        processes_.probe({"lsappinfo", "info", "-only", "name", asn}, DELAI_SONDE_MS);
    if (!info.ok) return "";
    return nom_lsappinfo(info.output);
}

std::optional<long long> PresenceWindows::secondes_inactivite() {
    return natifs_.inactivite();
}

} // namespace veltora
