// The floating timer's sizes, opacity, colours and buttons, worked out from the settings and the
// clock text without any window, so that every rule can be checked on its own.
#pragma once

#include "core/config.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

inline constexpr int L_BASE = 210;
inline constexpr int H_BASE = 64;
inline constexpr int CORPS_BASE = 44;
inline constexpr int RESERVE = 46;
inline constexpr int DIAMETRE_BOUTON = 38;
inline constexpr int RAYON_CIBLE = 23;
inline constexpr int ANNEAU_BASE = 120;
inline constexpr int ANNEAU_TRAIT = 7;
inline constexpr int BANDE_AGRANDIR = 34;
inline constexpr int DIAMETRE_AGRANDIR = 30;
inline constexpr int MARGE_CHIFFRES = 14;
inline constexpr double ALPHA_SURVOL = 1.0;
// A press that moves further than this on either axis is a move, not a click.
inline constexpr int SEUIL_DEPLACEMENT = 3;

// Whole number nearest to v, halves to even.
int arrondi(double v);

// The size factor (0.5 to 4.0) and the resting opacity (0.05 to 1.0) of the settings.
double facteur_overlay(const Json& cfg);
double alpha_repos(const Json& cfg);
bool en_anneau(const Json& cfg);

struct MesuresOverlay {
    double facteur = 1.0;
    int gabarit = 5;
    int anneau = 0;
    int corps = CORPS_BASE;
    int trait = ANNEAU_TRAIT;
    int L = L_BASE;
    int H = H_BASE;
    int L_TOTAL = L_BASE + 2 * RESERVE;
    int H_TOTAL = H_BASE + BANDE_AGRANDIR;
    double X_HORLOGE = 0;
    double Y_HORLOGE = 0;
};

// `largeur_chiffres` measures the clock text at a font size; nothing when it cannot.
MesuresOverlay mesurer_overlay(const Json& cfg, const std::string& texte,
                               const std::function<std::optional<int>(int corps)>& largeur);

// Text the window is sized on: "00:00" when the clock is empty.
std::string texte_gabarit(const std::string& texte);

// Colour of the digits and of the ring's progress.
std::string couleur_chiffres(const Json& cfg, const std::string& theme_name,
                             const std::string& phase, bool finished);

// Digits get their shadow only in the digits shape and above 35 % resting opacity.
bool ombre_chiffres(const Json& cfg);

// Share of the phase done, 0 to 1; 0 without a positive total.
double part_faite(double remaining, double total);

struct BoutonOverlay {
    std::string nom;
    double cx = 0;
    double cy = 0;
    bool utile = false;
    int diametre = DIAMETRE_BOUTON;
};

// Pause on the left, play on the right, expand below; the useful one follows the running state.
std::vector<BoutonOverlay> boutons_overlay(const MesuresOverlay& m, bool running);

// The first button within RAYON_CIBLE of the point on both axes; nothing when not hovered.
std::optional<std::string> bouton_sous(const std::vector<BoutonOverlay>& boutons, bool survole,
                                       double x, double y);

// "+x+y", and back; nothing when the text is not of that form. A position read back is held
// within what a window system can place (POSITION_MIN to POSITION_MAX on each axis).
inline constexpr int POSITION_MIN = -32768;
inline constexpr int POSITION_MAX = 32767;
std::string texte_position(int x, int y);
std::optional<std::pair<int, int>> lire_position(const std::string& pos);

// Where the timer goes on a screen (left, top, width, height): its right edge 40 px inside the
// right edge, `haut` px below the top, never left of the screen's left edge.
std::pair<int, int> position_sur_ecran(int ecran_x, int ecran_y, int ecran_l, int l_total,
                                       int haut);

// The gesture on the handle: a press, the moves that drag the window along, the release.
class GesteOverlay {
  public:
    void appuyer(int px, int py, int fx, int fy);
    // The window's new top-left corner, or nothing without a press.
    std::optional<std::pair<int, int>> glisser(int px, int py);
    struct Fin {
        bool presse = false;
        bool deplace = false;
    };
    Fin relacher();
    bool en_cours() const { return presse_.has_value(); }

  private:
    struct Presse {
        int px, py, fx, fy;
    };
    std::optional<Presse> presse_;
    bool deplace_ = false;
};

} // namespace veltora
