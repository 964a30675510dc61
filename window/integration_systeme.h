// The program's place on the desktop: the status item (menu bar or tray) and its command queue,
// the global shortcut, the Dock icon's click, and living in the menu bar without a Dock icon.
#pragma once

#include "core/config.h"
#include "core/moteur.h"
#include "core/seams.h"

#include <QObject>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace veltora {

class ElementBarre;
class FenetrePrincipale;
class FileBarre;
class RaccourciSysteme;

class IntegrationSysteme final : public QObject {
  public:
    struct Actions {
        std::function<void()> toggle, skip, reset, show_main, ramener, quitter, stop_glow;
        std::function<EtatMoteur()> etat;
        // The colour the item shows for the current phase.
        std::function<std::string()> couleur;
    };
    IntegrationSysteme(FenetrePrincipale& fenetre, Reglages& reglages, Timers& timers,
                       std::string ressources, Actions actions);
    ~IntegrationSysteme() override;

    // Creates or removes the item; without a place for it, `menubar` turns off.
    void set_menubar(bool on);
    // Lives in the menu bar only (no Dock icon) when `discret_barre` is on.
    void appliquer_mode_discret();
    void raccourci_global(bool on);
    void basculer_fenetre_depuis_barre();
    // Shows the current countdown on the item; nothing when it did not change.
    void refresh_barre();
    // At the quit: the item and the shortcut go.
    void fermer();

    ElementBarre* menubar() const { return menubar_.get(); }
    RaccourciSysteme* raccourci() const { return raccourci_.get(); }
    // Ctrl + Alt + P works now (the desktop may have refused it, or not answered yet).
    bool raccourci_actif() const;
    FileBarre& file_barre() { return *file_barre_; }

  private:
    void basculer_fenetre();

    FenetrePrincipale& fenetre_;
    Reglages& reglages_;
    Timers& timers_;
    std::string ressources_;
    Actions actions_;
    std::unique_ptr<FileBarre> file_barre_;
    std::unique_ptr<ElementBarre> menubar_;
    std::unique_ptr<RaccourciSysteme> raccourci_;
    Timers::Id raccourci_id_ = 0;
    std::size_t ecoute_ = 0;
};

} // namespace veltora
