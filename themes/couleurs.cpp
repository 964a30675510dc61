/*
 * Holds the shipped colour tables and computes on colour strings. A colour is split into three
 * channels by canaux, worked on as numbers, and written back by format_couleur; luminance feeds
 * the choice of ink, and melange_hex also serves eclaircir. Reading is lenient, so a bad string
 * still gives a result, whereas couleur_valide is strict and decides whether couleur_phase accepts
 * a user's colour.
 */
#include "themes/couleurs.h"

#include "core/heure_locale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace veltora {

std::optional<std::string> Palette::role(std::string_view nom) const {
    if (nom == "bg") return bg;
    if (nom == "card") return card;
    if (nom == "elevated") return elevated;
    if (nom == "text") return text;
    if (nom == "muted") return muted;
    if (nom == "track") return track;
    if (nom == "separator") return separator;
    return std::nullopt;
}

const std::map<std::string, Palette>& THEMES() {
    // Built on the first call and kept until the program ends, so the references palette_theme
    // returns stay valid.
    static const std::map<std::string, Palette> t = {
        {"dark", {"#0f1320", "#171c2c", "#222941", "#eaeef7", "#8f9cb8", "#2a3247", "#232a3c"}},
        {"light", {"#f2f4f8", "#ffffff", "#e6eaf2", "#0f1320", "#5b6478", "#d3d9e6", "#dfe3ec"}},
    };
    return t;
}

const Palette& palette_theme(std::string_view theme_name) {
    // The name is reduced to one of the two keys first, so at() cannot throw on an unknown theme.
    return THEMES().at(theme_name == "light" ? "light" : "dark");
}

const std::map<std::string, std::string>& PHASE_COLORS() {
    static const std::map<std::string, std::string> c = {{"work", "#ff7d63"},
                                                         {"short", "#3ddba0"},
                                                         {"long", "#6aa6ff"},
                                                         {"attente", "#8f9cb8"},
                                                         {"dej", "#c58cff"}};
    return c;
}

const std::map<std::string, std::string>& PHASE_COLORS_LIGHT() {
    static const std::map<std::string, std::string> c = {{"work", "#cc3712"},
                                                         {"short", "#0a7d5b"},
                                                         {"long", "#1966e7"},
                                                         {"attente", "#626d87"},
                                                         {"dej", "#8a3af0"}};
    return c;
}

namespace {

int chiffre_hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Red, green and blue of a colour, after its leading "#" characters; a pair that cannot be read
// counts as 0 rather than stopping a repaint.
std::array<int, 3> canaux(std::string_view c) {
    while (!c.empty() && c.front() == '#')
        c.remove_prefix(1);
    std::array<int, 3> v{0, 0, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        // Stops at the first incomplete pair, leaving the remaining channels at 0: "#abc" gives
        // 171, 0, 0.
        if (c.size() < 2 * i + 2) break;
        int h = chiffre_hex(c[2 * i]), l = chiffre_hex(c[2 * i + 1]);
        if (h >= 0 && l >= 0) v[i] = h * 16 + l;
    }
    return v;
}

std::string format_couleur(const std::array<int, 3>& v) {
    // Exactly "#", six digits and the closing null: channels must be within 0..255, or the text
    // would be cut.
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", v[0], v[1], v[2]);
    return s;
}

double lineaire(int canal) {
    double c = canal / 255.0;
    // Undoes the sRGB transfer curve, linear near black and a power above, because luminance
    // weights are defined on linear light.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

bool couleur_valide(std::string_view c) {
    // The size is tested first, so c[0] is never read from an empty view.
    return c.size() == 7 && c[0] == '#' &&
           std::all_of(c.begin() + 1, c.end(), [](char x) { return chiffre_hex(x) >= 0; });
}

double luminance(std::string_view c) {
    auto v = canaux(c);
    return 0.2126 * lineaire(v[0]) + 0.7152 * lineaire(v[1]) + 0.0722 * lineaire(v[2]);
}

std::string encre_sur(std::string_view fond) {
    static const double l0 = luminance(ENCRE_SOMBRE);
    double l = luminance(fond);
    // WCAG contrast is (lighter + 0.05) / (darker + 0.05), and white has luminance 1. On black,
    // white scores 1.05 / 0.05 = 21 and wins; on white it scores 1, against about 16.5 for the
    // dark ink.
    double blanc = 1.05 / (l + 0.05);
    double sombre = (l + 0.05) / (l0 + 0.05);
    return blanc >= sombre ? ENCRE_BLANCHE : ENCRE_SOMBRE;
}

std::string melange_hex(std::string_view a, std::string_view b, double t) {
    auto va = canaux(a), vb = canaux(b);
    std::array<int, 3> r{};
    for (std::size_t i = 0; i < 3; ++i) {
        // Halfway from "#000000" to "#ffffff", 127.5 goes to the even 128, giving "#808080".
        double x = arrondi_pair(va[i] + (vb[i] - va[i]) * t);
        // Callers stay within 0..1; a stray t still yields a well-formed colour.
        r[i] = static_cast<int>(std::clamp(std::isfinite(x) ? x : 0.0, 0.0, 255.0));
    }
    return format_couleur(r);
}

std::string eclaircir(std::string_view c, double t) {
    return melange_hex(c, "#ffffff", t);
}

std::string couleur_phase(std::string_view theme_name, const std::string& phase, const Json* cfg) {
    if (cfg && cfg->is_object()) {
        auto it = cfg->find("couleurs_phases");
        if (it != cfg->end() && it->is_object()) {
            auto c = it->find(phase);
            // The type is checked before get, which would throw on a number or null; a refused
            // value falls through to the shipped table.
            if (c != it->end() && c->is_string() && couleur_valide(c->get<std::string>()))
                return c->get<std::string>();
        }
    }
    const auto& table = theme_name == "light" ? PHASE_COLORS_LIGHT() : PHASE_COLORS();
    auto it = table.find(phase);
    return it != table.end() ? it->second : table.at("work");
}

} // namespace veltora
