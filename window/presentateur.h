// The timer face and the titles as the engine wants them shown: the engine's display role,
// played by the main window's widgets.
#pragma once

#include "core/config.h"
#include "core/moteur.h"

#include <functional>

namespace veltora {

class FenetrePrincipale;

class Presentateur final : public AffichageMoteur {
  public:
    // `reglages` gives the theme and the user's phase colours; `mouvement_reduit` the system's
    // reduce-motion preference.
    Presentateur(FenetrePrincipale& fenetre, const Reglages& reglages, bool mouvement_reduit);

    void titre_fenetre(const std::string& titre) override;
    void dessine_horloge(const std::string& texte) override;
    void texte_phase(const std::string& libelle) override;
    void texte_cycle(const std::string& texte) override;
    void arc(double etendue) override;
    void note_longue(const std::string& texte) override;
    void note_appel(const std::string& texte) override;
    void set_bouton_principal(const std::string& glyphe, const std::string& libelle) override;
    void verrou_durees(bool verrou) override;
    void recolorer(Phase phase) override;
    bool fenetre_visible() const override;
    void rafraichir_barre() override;
    void rafraichir_flottant() override;

    // "dark" or "light", as the settings say.
    std::string theme_name() const;

    // The settings' duration controls, locked while a phase runs.
    std::function<void(bool)> sur_verrou;
    // After each display update, for the floating timer.
    std::function<void()> sur_flottant;
    // At each display update, for the menu-bar or tray item.
    std::function<void()> sur_barre;
    // When the title or the main button changes: what scripts read may have changed.
    std::function<void()> sur_etat;

  private:
    FenetrePrincipale& fenetre_;
    const Reglages& reglages_;
    bool mouvement_reduit_;
};

} // namespace veltora
