// The state of one guided break and the operations the break panel calls: the check-in answer,
// the four actions, the feedback, and how they reach the journal entry of the break.
#pragma once

#include "breaks/catalogue.h"
#include "breaks/selection.h"
#include "core/contexte_entree.h"
#include "core/moteur.h"
#include "core/seams.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace veltora {

// What the panel must show or hide when an operation decides it. No-op defaults.
class VuePause {
  public:
    virtual ~VuePause() = default;
    virtual bool panneau_visible() const { return false; }
    virtual bool ressenti_visible() const { return false; }  // the user is answering
    virtual void ouvrir_panneau() {}                         // bring the panel up if it is down
    virtual void montrer_etats() {}                          // the check-in question
    virtual void etat_repondu(const std::string& /*cle*/) {} // mark the tile, leave the question
    virtual void montrer_pause(const Pause&, const std::optional<Conseil>&) {}
    virtual void montrer_etape(int /*etape*/) {} // another step of the break on screen
    virtual void montrer_ressenti() {}           // after "Terminer"
    virtual void fermer_panneau_pause() {}
};

// Where the step buttons lead.
enum class EcranPause { etape, question, autre_pause, rien };
struct DestinationEtape {
    EcranPause ecran;
    int etape = 0; // for EcranPause::etape
    bool operator==(const DestinationEtape&) const = default;
};
// "Suivant" (`en_avant`) or "Étape précédente" pressed on step `etape` of `n`: the neighbouring
// step; past either end, the check-in question when it is asked; past the last step without it,
// another break; before the first without it, nothing.
DestinationEtape navigation_etape(int etape, int n, bool en_avant, bool question);

// The journal's list, its pointer to the closed entry of the break on screen, and its save.
struct AccesJournal {
    Historique& historique;
    std::optional<std::size_t>& entree_pause;
    std::function<bool()> sauver;
};

class EtatPause {
  public:
    static constexpr double REPIT = 300.0;       // work interposed by "Plus tard"
    static constexpr double STRICT_DELAI = 45.0; // "Passer" waits this long in strict mode

    // `journal` closes the open phase record (log_phase); `acces` reaches the written entries.
    EtatPause(const Json& cfg, const Catalogue& catalogue, Moteur& moteur, JournalMoteur& journal,
              AccesJournal acces, const Clock& clock, Random& hasard);

    // Before a view is set, the panel operations do nothing.
    void set_vue(VuePause* vue) { vue_ = vue; }

    // Whether the break starts with the check-in question.
    bool demander_etat() const;
    // A break phase runs: the timer runs, the series is not over, the phase is a break.
    bool pause_en_cours() const;

    // At every phase start: begins a new guided break, keeps the one on screen, or ends it.
    void maj_panneau_pause();
    // Asks the question again (clears the answer).
    void montrer_etats();
    // Puts `pause` on screen with a fresh tip; restarts the strict delay.
    void afficher_pause(const Pause& pause);
    const Pause* choisir_pause() { return selecteur_.choisir_pause(etat_choisi, pause_courante); }

    // The commands of the check-in tiles, the action row and the feedback pills.
    void choisir_etat(const std::string& cle);
    void pause_terminee();
    void reporter_pause();
    void pause_passee();
    void pause_suivante();
    // The step buttons, as navigation_etape decides.
    void etape_suivante();
    void etape_precedente();
    void noter_ressenti(const std::string& reponse);

    // Writes the answers into the closed entry of the break still on screen, then saves.
    void majorer_entree_pause();
    // Seconds before "Passer" is accepted; 0 when it is.
    int strict_restant() const;
    // The break fields of the journal entry being closed.
    void remplir(ContexteEntree& ctx) const;

    Selecteur& selecteur() { return selecteur_; }

    // State of the current break period.
    std::optional<std::string> etat_choisi; // zone key, "" for "Je vais bien", none: no answer
    std::optional<bool> pause_faite;        // true after "Terminer", false after "Passer"
    std::optional<std::string> pause_ressenti;
    const Pause* pause_courante = nullptr; // into the catalogue, which never changes
    std::optional<Conseil> conseil_courant;
    std::optional<double> pause_affichee_a;
    int etape = 0; // the step on screen, from 0

  private:
    void aller(DestinationEtape d);
    const Json& cfg_;
    const Catalogue& catalogue_;
    Moteur& moteur_;
    JournalMoteur& journal_;
    AccesJournal acces_;
    const Clock& clock_;
    Selecteur selecteur_;
    VuePause* vue_ = nullptr;
};

} // namespace veltora
