/*
 * Holds the status item's logic without touching any system interface: labels, the icon text, the
 * anchor under the icon and the command queue. The queue separates asking from running: demander
 * appends a name and posts at most one drain, and vider later runs the names in order on the event
 * loop.
 */
#include "platform/shared/barre.h"

#include "core/moteur.h"
#include "platform/shared/systeme.h"

#include <cmath>

namespace veltora {

const std::vector<EntreeMenuBarre>& ENTREES_MENU_BARRE() {
    static const std::vector<EntreeMenuBarre> entrees = {
        {"Démarrer", "basculer"},
        {"Phase suivante", "passer"},
        {"Remise à zéro", "remettre"},
        {"", ""},
        {"Ramener le minuteur ici", "ramener"},
        {"Ouvrir la fenêtre", "fenetre"},
        {"", ""},
        {std::string("Quitter ") + APP_NAME, "quitter"},
    };
    return entrees;
}

std::string libelle_bascule(bool running, bool finished) {
    return running && !finished ? "Pause" : "Démarrer";
}

std::string texte_icone(double restant_s) {
    if (!std::isfinite(restant_s) || restant_s <= 0) return "0";
    // The face shows whole seconds rounded up; the minutes follow it.
    const double secondes = std::ceil(restant_s - 1e-9);
    // Seconds are rounded up first, then minutes: 1500 s gives 25, while 1500.5 s becomes 1501 s
    // and gives 26.
    const long long minutes = static_cast<long long>(std::ceil(secondes / 60.0));
    if (minutes < 100) return std::to_string(minutes);
    // Hours round up too: 100 minutes give 2h and 121 give 3h.
    return std::to_string((minutes + 59) / 60) + "h";
}

std::string info_bulle_barre(const EtatBarre& e) {
    if (e.finished) return e.texte + " " + APP_NAME;
    std::string t = e.texte + " " + APP_NAME + " - " + libelle_phase(e.phase);
    if (e.en_pause) t += " (en pause)";
    return t;
}

std::optional<AncreBarre> ancre_valide(double centre_x, double bas_y, double largeur) {
    // The negated comparison also refuses a NaN width, which a plain "less than 4" would let
    // through.
    if (!std::isfinite(centre_x) || !std::isfinite(bas_y) || !(largeur >= 4)) return std::nullopt;
    if (!(bas_y > 0 && bas_y < 200)) return std::nullopt;
    return AncreBarre{centre_x, bas_y};
}

std::optional<AncreBarre> ancrage_cocoa(const CadreCocoa& bouton,
                                        const std::vector<CadreCocoa>& ecrans) {
    if (ecrans.empty()) return std::nullopt;
    // AppKit counts y upward from the bottom of the main screen; the top of the whole desktop
    // is the highest screen top.
    double haut = ecrans.front().y + ecrans.front().hauteur;
    for (const CadreCocoa& e : ecrans)
        haut = std::max(haut, e.y + e.hauteur);
    // With a single screen 900 high and a button at y 876, the bottom lies 24 below the top and is
    // accepted.
    return ancre_valide(bouton.x + bouton.largeur / 2, haut - bouton.y, bouton.largeur);
}

FileBarre::FileBarre(Ordres ordres, std::function<void(std::function<void()>)> poster)
    : ordres_(std::move(ordres)), poster_(std::move(poster)) {}

void FileBarre::demander(const std::string& commande) noexcept {
    try {
        file_.push_back(commande);
        // A drain already posted, or running now, will reach this one too.
        if (poste_ || en_cours_) return;
        poste_ = true;
        poster_([this] { vider(); });
    } catch (...) {
        // If posting failed, the name stays queued and the next demander can post again.
        poste_ = false;
    }
}

void FileBarre::vider() {
    // en_cours_ takes over from poste_ here: a command that calls demander while running adds to
    // the queue without posting, and this loop picks it up.
    poste_ = false;
    en_cours_ = true;
    while (!file_.empty()) {
        // Removed before it runs, as the command may itself append to the queue.
        std::string commande = std::move(file_.front());
        file_.pop_front();
        auto it = ordres_.find(commande);
        if (it == ordres_.end()) continue;
        if (commande == "quitter") {
            // The application is going away: nothing after this may run.
            file_.clear();
            // Reset before the call, so that no member needs touching once the application has
            // begun to close.
            en_cours_ = false;
            try {
                it->second();
            } catch (...) {
            }
            return;
        }
        try {
            it->second();
        } catch (...) {
        }
    }
    en_cours_ = false;
}

} // namespace veltora
