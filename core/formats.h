// Durations and times of day as the user types and reads them.
#pragma once

#include <optional>
#include <string>

namespace veltora {

// `texte` without white space at either end.
std::string rogne(const std::string& texte);

// "hh:mm:ss", always complete: 900 gives "00:15:00". Halves round to even; negatives give 0.
std::string format_duree(double secondes);

// Minutes since midnight from "9", "9h30", "09:30", "9 h 30"; nothing when it is not a time of day.
std::optional<int> parse_heure(const std::string& texte);

// Whole seconds from "hh:mm:ss", "mm:ss" or a lone number of minutes; "h", "m", "," and "." are
// plain separators, so "1h30" is 90 s. Nothing when it is not a duration.
std::optional<long long> parse_duree(const std::string& texte);

// Countdown text: "25:00", "00:07", "1:05:09". Halves round to even; negatives show 0.
std::string format_horloge(double secondes);

} // namespace veltora
