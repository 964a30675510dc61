/*
 * Turns the settings and the clock text into numbers that painting, hit testing and window
 * placement share. mesurer_overlay produces one set of measures, and boutons_overlay places the
 * buttons from it, so what is drawn and what is clicked agree. The functions keep nothing between
 * calls; only GesteOverlay holds state, from a press to its release.
 */
#include "floating/mesures_overlay.h"

#include "core/heure_locale.h"
#include "themes/couleurs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace veltora {

int arrondi(double v) {
    return int(arrondi_pair(v));
}

double facteur_overlay(const Json& cfg) {
    return std::clamp(double(lire(cfg, CLE_OVERLAY_TAILLE)) / 100.0, 0.5, 4.0);
}

double alpha_repos(const Json& cfg) {
    return std::clamp(double(lire(cfg, CLE_OVERLAY_ALPHA)) / 100.0, 0.05, 1.0);
}

// Any value other than "anneau" means the digits shape.
bool en_anneau(const Json& cfg) {
    return lire(cfg, CLE_OVERLAY_FORME) == "anneau";
}

std::string texte_gabarit(const std::string& texte) {
    return texte.empty() ? "00:00" : texte;
}

MesuresOverlay mesurer_overlay(const Json& cfg, const std::string& texte,
                               const std::function<std::optional<int>(int)>& largeur) {
    MesuresOverlay m;
    m.facteur = facteur_overlay(cfg);
    // Overlay::on_tick compares this length with that of the new text and measures again when they
    // differ, as when "59:59" becomes "1:00:00".
    m.gabarit = int(texte_gabarit(texte).size());
    m.trait = std::max(4, arrondi(ANNEAU_TRAIT * m.facteur));
    if (en_anneau(cfg)) {
        m.anneau = arrondi(ANNEAU_BASE * m.facteur);
        // The digits scale with the ring: at factor 1.5 it is 180 across and they are 42 (42.3
        // rounded).
        m.corps = std::max(9, arrondi(m.anneau * 0.235));
        m.L = m.H = m.anneau;
    } else {
        // Zero also tells the shapes apart: the clock height below and the overlay's painting test
        // it.
        m.anneau = 0;
        m.H = arrondi(H_BASE * m.facteur);
        m.corps = std::max(10, arrondi(CORPS_BASE * m.facteur));
        // The font size must be settled first, since the width is measured at that size. Without a
        // measure, the base width is scaled instead.
        std::optional<int> l = largeur ? largeur(m.corps) : std::nullopt;
        int chiffres = l ? std::max(60, *l) : arrondi(L_BASE * m.facteur);
        m.L = chiffres + 2 * MARGE_CHIFFRES;
    }
    // Room for a button on each side and for the expand band below. Unmeasured digits at factor 1
    // give L = 210 + 28 = 238, then 330 by 98 in all, with the clock centred at x = 165.
    m.L_TOTAL = m.L + 2 * RESERVE;
    m.H_TOTAL = m.H + BANDE_AGRANDIR;
    m.X_HORLOGE = RESERVE + m.L / 2.0;
    m.Y_HORLOGE = m.H * (m.anneau ? 0.5 : 0.53);
    return m;
}

std::string couleur_chiffres(const Json& cfg, const std::string& theme_name,
                             const std::string& phase, bool finished) {
    std::string c = lire(cfg, CLE_OVERLAY_COULEUR);
    // A seven-character text starting with # is used as it stands. Other values, "phase" among
    // them, take the phase colour, or the muted one once finished, passed through eclaircir.
    if (c.size() == 7 && c[0] == '#') return c;
    std::string base =
        finished ? palette_theme(theme_name).muted : couleur_phase(theme_name, phase, &cfg);
    return eclaircir(base, 0.5);
}

bool ombre_chiffres(const Json& cfg) {
    return !en_anneau(cfg) && alpha_repos(cfg) > 0.35;
}

double part_faite(double remaining, double total) {
    // Written as a negation so that a NaN total also gives 0.
    if (!(total > 0)) return 0.0;
    return std::clamp(1.0 - remaining / total, 0.0, 1.0);
}

std::vector<BoutonOverlay> boutons_overlay(const MesuresOverlay& m, bool running) {
    // Pause and play sit 26 px from their edges (46 / 2 + 3), and expand is centred in its 34 px
    // band. The three are returned in both states; utile only changes how they are painted.
    return {
        {"pause", RESERVE / 2.0 + 3, m.H / 2.0, running, DIAMETRE_BOUTON},
        {"lecture", m.L_TOTAL - 26.0, m.H / 2.0, !running, DIAMETRE_BOUTON},
        {"agrandir", m.L_TOTAL / 2.0, m.H + 17.0, true, DIAMETRE_AGRANDIR},
    };
}

std::optional<std::string> bouton_sous(const std::vector<BoutonOverlay>& boutons, bool survole,
                                       double x, double y) {
    if (!survole) return std::nullopt;
    // The target is a square reaching 23 px each way, wider than the drawn radius of 19 or 15.
    // utile is not consulted, so a dimmed button still answers.
    for (const BoutonOverlay& b : boutons)
        if (std::abs(x - b.cx) <= RAYON_CIBLE && std::abs(y - b.cy) <= RAYON_CIBLE) return b.nom;
    return std::nullopt;
}

std::string texte_position(int x, int y) {
    // A negative coordinate keeps its sign after the plus, as in "+-5+20", which lire_position
    // reads back.
    return "+" + std::to_string(x) + "+" + std::to_string(y);
}

std::optional<std::pair<int, int>> lire_position(const std::string& pos) {
    // The shortest valid text is "+0+0", four characters.
    if (pos.size() < 4 || pos[0] != '+') return std::nullopt;
    std::size_t plus = pos.find('+', 1);
    if (plus == std::string::npos) return std::nullopt;
    auto entier = [](const std::string& t) -> std::optional<int> {
        // Seven characters at most keep the value well inside an int.
        if (t.empty() || t.size() > 7) return std::nullopt;
        char* fin = nullptr;
        long v = std::strtol(t.c_str(), &fin, 10);
        // strtol alone would skip leading blanks and accept a plus sign, so the first character is
        // checked too. Trailing text, or a lone minus, leaves fin short of the end.
        if (*fin != '\0' || (t[0] != '-' && !std::isdigit((unsigned char)t[0])))
            return std::nullopt;
        return int(v);
    };
    auto x = entier(pos.substr(1, plus - 1));
    auto y = entier(pos.substr(plus + 1));
    if (!x || !y) return std::nullopt;
    // Window systems keep positions in 16 bits (X11 wraps anything beyond): a position out of
    // that range is held at its edge, and the recall brings the timer back from there.
    auto borne = [](int v) { return std::clamp(v, POSITION_MIN, POSITION_MAX); };
    return std::pair{borne(*x), borne(*y)};
}

std::pair<int, int> position_sur_ecran(int ecran_x, int ecran_y, int ecran_l, int l_total,
                                       int haut) {
    // A 330 px timer on a 1440 px screen starting at 1920 lands at 1920 + 1070 = 2990.
    return {ecran_x + std::max(0, ecran_l - l_total - 40), ecran_y + haut};
}

void GesteOverlay::appuyer(int px, int py, int fx, int fy) {
    presse_ = Presse{px, py, fx, fy};
    deplace_ = false;
}

std::optional<std::pair<int, int>> GesteOverlay::glisser(int px, int py) {
    if (!presse_) return std::nullopt;
    int dx = px - presse_->px;
    int dy = py - presse_->py;
    // Once set, this stays set until the release or a new press, so dragging back to the start is
    // still a move. A shift of 3 px leaves it unset, 4 px sets it.
    if (std::abs(dx) > SEUIL_DEPLACEMENT || std::abs(dy) > SEUIL_DEPLACEMENT) deplace_ = true;
    // Counted from the press rather than the last move, so errors cannot add up. The corner
    // follows even below the threshold.
    return std::pair{presse_->fx + dx, presse_->fy + dy};
}

GesteOverlay::Fin GesteOverlay::relacher() {
    // Read before the reset. A second release reports no press, which is how a move handed to the
    // compositor ends without a click.
    Fin f{presse_.has_value(), deplace_};
    presse_.reset();
    deplace_ = false;
    return f;
}

} // namespace veltora
