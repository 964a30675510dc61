// Palettes, phase colours, swatches and inks, and the four rules every painted colour goes
// through. Colours are "#rrggbb" strings; everything produced here is lower-case.
#pragma once

#include "core/fichiers.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace veltora {

// The seven roles of one theme.
struct Palette {
    std::string bg;        // window background, under every card
    std::string card;      // cards, intention box, header link pill
    std::string elevated;  // raised fills: secondary buttons, neutral pills, tab rail, switch off
    std::string text;      // main ink, clock digits
    std::string muted;     // secondary ink
    std::string track;     // unfilled ring behind the progress arc
    std::string separator; // hairlines, dividers, swatch outlines

    // The colour of a role named as in the settings ("bg", "card", ...); nothing for another name.
    std::optional<std::string> role(std::string_view nom) const;
    bool operator==(const Palette&) const = default;
};

// "dark" and "light".
const std::map<std::string, Palette>& THEMES();
// The palette of a theme name; "light" gives the light one, anything else the dark one.
const Palette& palette_theme(std::string_view theme_name);

// Shipped phase colours, by phase id: light colours for the dark theme, deep ones for the light.
const std::map<std::string, std::string>& PHASE_COLORS();
const std::map<std::string, std::string>& PHASE_COLORS_LIGHT();

// The fourteen colours offered wherever the user picks one, seven to a row.
inline constexpr std::array<const char*, 14> NUANCIER = {
    "#0f1320", "#5b6478", "#d7deec", "#ffffff", "#d63a13", "#e07b00", "#f2b705",
    "#3f8f1f", "#0b8460", "#0d8fa8", "#1f6ae8", "#4b46d6", "#8a3af0", "#e0347a"};

inline constexpr const char* ENCRE_BLANCHE = "#ffffff";
inline constexpr const char* ENCRE_SOMBRE = "#1c1f24";

// True for "#" followed by exactly six hexadecimal digits.
bool couleur_valide(std::string_view c);

// WCAG 2 relative luminance, 0 to 1. Unreadable channels count as 0.
double luminance(std::string_view c);

// The ink (white or ENCRE_SOMBRE) with the higher contrast on `fond`; a tie gives white.
std::string encre_sur(std::string_view fond);

// a moved toward b by t (0 gives a, 1 gives b), each channel rounded half to even.
std::string melange_hex(std::string_view a, std::string_view b, double t);

// c moved toward white by t.
std::string eclaircir(std::string_view c, double t);

// The user's colour for the phase when `cfg` holds a valid one under "couleurs_phases" (it then
// serves both themes); otherwise the shipped colour of the theme. An unknown phase id takes the
// work colour.
std::string couleur_phase(std::string_view theme_name, const std::string& phase,
                          const Json* cfg = nullptr);

} // namespace veltora
