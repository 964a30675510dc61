/*
 * Converts between seconds since the epoch and local calendar fields through the C library.
 * Reading goes through tm_local, which clamps the value before converting it; en_local and
 * format_local both build on it. The way back is depuis_local, and minuit_local chains the two.
 * The daylight saving rules are those of the system's time zone.
 */
#include "core/heure_locale.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace veltora {

namespace {

std::tm tm_local(double t) {
    // This test comes first because NaN would pass both comparisons below and reach the cast.
    if (!std::isfinite(t)) t = 0;
    // keep within what time_t and the C library handle everywhere
    if (t < -62135596800.0) t = -62135596800.0;
    if (t > 253402300799.0) t = 253402300799.0;
    // floor, not truncation: -0.5 belongs to second -1, not to second 0.
    std::time_t s = static_cast<std::time_t>(std::floor(t));
    std::tm tm{};
#ifdef _WIN32
    if (localtime_s(&tm, &s) != 0) tm = std::tm{};
#else
    if (!localtime_r(&s, &tm)) tm = std::tm{};
#endif
    return tm;
}

} // namespace

HeureLocale en_local(double t) {
    std::tm tm = tm_local(t);
    HeureLocale h;
    h.annee = tm.tm_year + 1900;
    h.mois = tm.tm_mon + 1;
    h.jour = tm.tm_mday;
    h.heure = tm.tm_hour;
    h.minute = tm.tm_min;
    h.seconde = tm.tm_sec;
    // tm_wday counts from Sunday: Sunday 0 becomes 6, Monday 1 becomes 0.
    h.jour_semaine = (tm.tm_wday + 6) % 7;
    h.ete = tm.tm_isdst > 0;
    return h;
}

double depuis_local(int annee, int mois, int jour, int heure, int minute, double seconde, int ete) {
    std::tm tm{};
    tm.tm_year = annee - 1900;
    tm.tm_mon = mois - 1;
    tm.tm_mday = jour;
    tm.tm_hour = heure;
    tm.tm_min = minute;
    // mktime takes whole seconds only, so 59.75 is passed as 59 and the .75 is added back
    // afterwards.
    double entieres = std::floor(seconde);
    tm.tm_sec = static_cast<int>(entieres);
    tm.tm_isdst = ete;
    std::time_t s = std::mktime(&tm);
    return static_cast<double>(s) + (seconde - entieres);
}

double minuit_local(double t) {
    HeureLocale h = en_local(t);
    return depuis_local(h.annee, h.mois, h.jour);
}

std::string format_local(double t, const char* format) {
    std::tm tm = tm_local(t);
    char buf[128];
    // strftime returns 0 when the text does not fit the buffer, which gives an empty string.
    std::size_t n = std::strftime(buf, sizeof buf, format, &tm);
    return std::string(buf, n);
}

bool lire_date_iso(const std::string& texte, int& annee, int& mois, int& jour) {
    if (texte.size() != 10 || texte[4] != '-' || texte[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (texte[i] < '0' || texte[i] > '9') return false;
    annee = std::stoi(texte.substr(0, 4));
    mois = std::stoi(texte.substr(5, 2));
    jour = std::stoi(texte.substr(8, 2));
    if (mois < 1 || mois > 12 || jour < 1) return false;
    // February has 29 here; the leap year test below then refuses 1900-02-29 and accepts
    // 2000-02-29.
    static const int jours[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (jour > jours[mois - 1]) return false;
    bool bissextile = (annee % 4 == 0 && annee % 100 != 0) || annee % 400 == 0;
    return !(mois == 2 && jour == 29 && !bissextile);
}

double arrondi_pair(double x) {
    if (!std::isfinite(x)) return x;
    return std::nearbyint(x); // default rounding mode is to nearest, ties to even
}

} // namespace veltora
