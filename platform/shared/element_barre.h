// The status item: the countdown in the macOS menu bar, or a tray icon with the minutes drawn in
// it on Windows and Linux. Its callbacks only hand command names to the queue
// (platform/shared/barre.h); the application runs them later.
#pragma once

#include "platform/shared/barre.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace veltora {

class ElementBarre {
  public:
    // Appends a command name to the queue; never calls back into the application.
    using Demande = std::function<void(const std::string&)>;
    virtual ~ElementBarre() = default;

    // False when the system has no place for the item (no AppKit, no tray): it is inert.
    bool ok() const { return ok_; }
    // Shows the state; nothing when it equals the last one shown.
    void refresh(const EtatBarre& e);
    // The point under the icon, for the main window to hang from.
    virtual std::optional<AncreBarre> ancrage() const = 0;
    // Removes the item from the bar; it stays inert.
    virtual void destroy() = 0;

    int affichages() const { return affichages_; }

  protected:
    virtual void afficher(const EtatBarre& e) = 0;
    bool ok_ = false;

  private:
    std::optional<EtatBarre> dernier_;
    int affichages_ = 0;
};

// The item of the system this build runs on. `ressources` is the resource folder (its icons).
std::unique_ptr<ElementBarre> creer_element_barre(ElementBarre::Demande demander,
                                                  const std::string& ressources);

// Live without a Dock icon (macOS's accessory policy), or with it again; false where the system
// cannot, which changes nothing.
bool vivre_dans_la_barre(bool discret);
// Makes the application the active one, so that a window it shows gets the keyboard (macOS);
// nothing elsewhere.
void mettre_au_premier_plan();

} // namespace veltora
