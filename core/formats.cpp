/*
 * Turns typed text into numbers and numbers into clock text. Both parsers trim with rogne, turn
 * the separators they accept into ':', cut with decoupe and read the pieces with chiffres, giving
 * nothing when a piece is refused. Both formatters round first, then clamp, then split the whole
 * seconds, so the fields shown agree with each other. No state is kept between calls.
 */
#include "core/formats.h"

#include "core/heure_locale.h"

#include <cstdio>
#include <vector>

namespace veltora {

namespace {

bool blanc(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Empty parts are kept and an empty text still gives one part: "9:" gives "9" and "". Each parser
// then decides what an empty part means.
std::vector<std::string> decoupe(const std::string& s, char sep) {
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == sep)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// Digits only, short enough that no sum of them can overflow.
std::optional<long long> chiffres(const std::string& s) {
    // Twelve digits stay below 10^12, so even as hours times 3600 they stay near 3.6e15, well
    // inside long long.
    if (s.empty() || s.size() > 12) return std::nullopt;
    long long n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

} // namespace

std::string rogne(const std::string& s) {
    std::size_t a = 0, b = s.size();
    while (a < b && blanc(s[a]))
        ++a;
    while (b > a && blanc(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

std::string format_duree(double secondes) {
    double r = arrondi_pair(secondes);
    if (!(r > 0)) r = 0; // negatives and NaN
    // The cap must come before the cast: infinity gets this far, and converting a double that long
    // long cannot hold is undefined.
    if (r > 3.6e15) r = 3.6e15;
    long long s = static_cast<long long>(r);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
    return buf;
}

std::optional<int> parse_heure(const std::string& texte) {
    std::string t;
    for (char c : rogne(texte)) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == 'h') c = ':';
        if (c != ' ') t += c;
    }
    if (t.empty()) return std::nullopt;
    auto parts = decoupe(t, ':');
    if (parts.size() > 2) return std::nullopt;
    auto h = chiffres(parts[0]);
    std::optional<long long> m = 0;
    // "9h" leaves an empty second part, so m stays 0 and the result is 540.
    if (parts.size() == 2 && !parts[1].empty()) m = chiffres(parts[1]);
    if (!h || !m || *h > 23 || *m > 59) return std::nullopt;
    return static_cast<int>(*h * 60 + *m);
}

std::optional<long long> parse_duree(const std::string& texte) {
    std::string t = rogne(texte);
    for (char& c : t)
        if (c == ',' || c == '.' || c == 'h' || c == 'm') c = ':';
    if (t.empty()) return std::nullopt;
    std::vector<long long> nombres;
    for (const std::string& brut : decoupe(t, ':')) {
        // The final 'm' of "1h30m" only leaves an empty piece, so the text still gives 90.
        if (brut.empty()) continue;
        std::string p = rogne(brut);
        bool negatif = false;
        if (!p.empty() && (p[0] == '+' || p[0] == '-')) {
            negatif = p[0] == '-';
            p.erase(0, 1);
        }
        auto n = chiffres(p);
        // A minus sign passes only before zero.
        if (!n || (negatif && *n != 0)) return std::nullopt;
        nombres.push_back(*n);
    }
    switch (nombres.size()) {
    case 1:
        return nombres[0] * 60;
    case 2:
        return nombres[0] * 60 + nombres[1];
    case 3:
        return nombres[0] * 3600 + nombres[1] * 60 + nombres[2];
    default:
        return std::nullopt;
    }
}

std::string format_horloge(double secondes) {
    double r = arrondi_pair(secondes);
    if (!(r > 0)) r = 0; // negatives and NaN
    if (r > 3.6e12) r = 3.6e12;
    long long s = static_cast<long long>(r);
    long long h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    char buf[48];
    if (h > 0)
        std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", h, m, sec);
    else
        std::snprintf(buf, sizeof buf, "%02lld:%02lld", m, sec);
    return buf;
}

} // namespace veltora
