// The guided break and the welcome card in the home view, and the header's title while a break
// shows: the engine's break-panel role.
#pragma once

#include "breaks/catalogue.h"
#include "core/config.h"
#include "core/contexte_entree.h"
#include "core/moteur.h"
#include "core/seams.h"

#include <functional>
#include <memory>
#include <string>

namespace veltora {

class CarteBienvenue;
class EtatPause;
class FenetrePrincipale;
class JournalSeance;
class PanneauPause;
struct TeintesFenetre;

class PilotePanneau final : public PanneauMoteur {
  public:
    struct Liens {
        std::function<void()> show_main;
        // The panel closed over the home view: the office rows show as the setting says.
        std::function<void()> masquer_reglages;
    };
    PilotePanneau(FenetrePrincipale& fenetre, Reglages& reglages, const Catalogue& contenus,
                  JournalSeance& journal, const Clock& clock, Timers& timers, Random& hasard,
                  std::string ressources, bool mouvement_reduit, Liens liens);
    ~PilotePanneau() override;

    // The break state for `moteur`, the card above the columns and the panel at the end, where
    // it takes the columns' place during a break.
    void brancher(Moteur& moteur);

    void maj_panneau_pause() override;
    bool panneau_visible() const override;
    // Every display refresh: the countdown in the header only matters while it can be seen.
    void entete_panneau() override;
    void bouton_passer_panneau() override;

    // The panel, the welcome card and the header in the current theme and phase.
    void apply_theme();
    void maj_entete();
    // The break fields of the record being closed.
    void remplir(ContexteEntree& c) const;

    PanneauPause* panneau() const { return panneau_; }
    EtatPause* etat_pause() const { return etat_pause_.get(); }
    CarteBienvenue* bienvenue() const { return bienvenue_; }

  private:
    TeintesFenetre teintes() const;

    FenetrePrincipale& fenetre_;
    Reglages& reglages_;
    const Catalogue& contenus_;
    JournalSeance& journal_;
    const Clock& clock_;
    Timers& timers_;
    Random& hasard_;
    std::string ressources_;
    bool mouvement_reduit_;
    Liens liens_;
    Moteur* moteur_ = nullptr;
    std::unique_ptr<EtatPause> etat_pause_;
    PanneauPause* panneau_ = nullptr;     // owned by the home view
    CarteBienvenue* bienvenue_ = nullptr; // owned by the home view
};

} // namespace veltora
