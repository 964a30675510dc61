// Local calendar time: dates, times of day, midnight, daylight saving. Everything that turns
// wall-clock seconds into what the user's clock on the wall says goes through here.
#pragma once

#include <string>

namespace veltora {

struct HeureLocale {
    int annee = 1970, mois = 1, jour = 1; // mois 1..12
    int heure = 0, minute = 0, seconde = 0;
    int jour_semaine = 0; // 0 = lundi .. 6 = dimanche
    bool ete = false;     // daylight saving in force
};

// Breaks `t` (seconds since the epoch) into local time. Out-of-range values are clamped.
HeureLocale en_local(double t);

// Seconds since the epoch of a local date and time; fields may overflow (jour 32 is next month).
// `ete` -1 lets the day's own rule decide, as mktime does.
double depuis_local(int annee, int mois, int jour, int heure = 0, int minute = 0,
                    double seconde = 0, int ete = -1);

// Local midnight starting the day that holds `t`.
double minuit_local(double t);

// strftime over the local time of `t`, e.g. "%Y-%m-%d", "%H:%M:%S".
std::string format_local(double t, const char* format);

inline std::string date_iso(double t) {
    return format_local(t, "%Y-%m-%d");
}
inline std::string heure_iso(double t) {
    return format_local(t, "%H:%M:%S");
}

// Parses "%Y-%m-%d" strictly; false on anything else.
bool lire_date_iso(const std::string& texte, int& annee, int& mois, int& jour);

// Rounding to the nearest whole number, halves to the even neighbour.
double arrondi_pair(double x);

} // namespace veltora
