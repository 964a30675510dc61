// The status item's plain logic, the same on every system: its menu, the command queue its
// callbacks feed, the text drawn into a tray icon and where the window hangs under the icon.
#pragma once

#include "platform/shared/fenetre_native.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

// One menu entry; an empty command is a separator.
struct EntreeMenuBarre {
    std::string libelle;
    std::string commande;
};
// The menu, in order. The first entry is the start/pause one and follows the timer.
const std::vector<EntreeMenuBarre>& ENTREES_MENU_BARRE();
// "Pause" while the timer runs and the series goes on, else "Démarrer".
std::string libelle_bascule(bool running, bool finished);

// What the item shows; two equal states show the same thing.
struct EtatBarre {
    std::string texte;   // the countdown, as on the timer face
    std::string phase;   // "work", "short", …
    std::string couleur; // the phase colour, or the muted ink once the series is over
    double restant = 0;  // seconds left
    bool finished = false;
    bool running = false;
    bool en_pause = false;
    bool operator==(const EtatBarre&) const = default;
};

// The minutes left as a tray icon shows them: whole minutes rounded up ("25", "9", "1", "0"),
// hours from 100 minutes on ("2h"), so that at most two or three glyphs share 22 pixels.
std::string texte_icone(double restant_s);
// The countdown in full, for the tray icon's tooltip.
std::string info_bulle_barre(const EtatBarre& e);

// A point under the icon, in the toolkit's screen coordinates (y down from the top).
struct AncreBarre {
    double x = 0, y = 0;
    bool operator==(const AncreBarre&) const = default;
};
// The centre and bottom of an icon whose frame is `bouton`, on the desktop made of `ecrans`.
std::optional<AncreBarre> ancrage_cocoa(const CadreCocoa& bouton,
                                        const std::vector<CadreCocoa>& ecrans);
// An icon's anchor is kept only when it is at least 4 wide and its bottom lies in the top
// 200 pixels: an icon in a bottom task bar has no "under".
std::optional<AncreBarre> ancre_valide(double centre_x, double bas_y, double largeur);

// The commands the item's callbacks ask for, run later on the event loop in the order asked. A
// callback only appends a name; the first name in an empty queue posts one call that drains it.
class FileBarre {
  public:
    using Ordres = std::map<std::string, std::function<void()>>;
    // `poster` runs its argument on a later turn of the event loop.
    FileBarre(Ordres ordres, std::function<void(std::function<void()>)> poster);

    // Never throws: it runs inside the system's own event handling.
    void demander(const std::string& commande) noexcept;
    // Runs every waiting command; an unknown name is skipped, a failing one does not stop the
    // rest, and "quitter" drops whatever follows it.
    void vider();

    std::size_t en_attente() const { return file_.size(); }
    bool appel_poste() const { return poste_; }

  private:
    Ordres ordres_;
    std::function<void(std::function<void()>)> poster_;
    std::deque<std::string> file_;
    bool poste_ = false;
    bool en_cours_ = false;
};

} // namespace veltora
