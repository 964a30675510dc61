// The phase engine: work, short and long breaks against a wall-clock deadline, one wake-up per
// displayed second, and a catch-up after any sleep. Its state is its own: the rest of the
// program reads a snapshot and drives it through the operations below.
#pragma once

#include "core/config.h"
#include "core/formats.h"
#include "core/seams.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace veltora {

enum class Phase { travail, pause, pause_longue, attente, dejeuner };

// The id files, settings and colours know a phase by: "work", "short", "long", "attente", "dej".
const char* id_phase(Phase p);
std::optional<Phase> phase_depuis_id(std::string_view id);
// A short or long break, or the office lunch.
bool est_pause(Phase p);

// Phase ids and their labels.
const std::map<std::string, std::string>& PHASE_LABELS();
std::string libelle_phase(const std::string& id);
std::string libelle_phase(Phase p);

// What the engine is, at one moment.
struct EtatMoteur {
    Phase phase = Phase::travail;
    int session = 1;
    int sessions_total = 4;
    double remaining = 0.0;
    double total = 0.0;
    std::optional<double> deadline;
    bool running = false;
    bool finished = false;
    // A break postponed by "Plus tard", due after the work phase that runs.
    std::optional<Phase> pause_due;
    // That break, or the one running, was pushed back by a call or a full-screen window.
    bool apres_appel = false;
    std::string clock_text = "00:00";
    // The main button, as last set.
    std::string bouton_glyphe = "lecture";
    std::string bouton_libelle = "Demarrer";

    // Stopped part-way through a phase.
    bool en_pause() const { return !running && !finished && remaining < total; }
    // Work goes on while the break waits for the call to end.
    bool dette_appel() const {
        return apres_appel && pause_due && phase == Phase::travail && !finished;
    }
};

// The timer face and the titles.
class AffichageMoteur {
  public:
    virtual ~AffichageMoteur() = default;
    virtual void titre_fenetre(const std::string& titre) = 0;
    virtual void dessine_horloge(const std::string& texte) = 0;
    virtual void texte_phase(const std::string& libelle) = 0;
    virtual void texte_cycle(const std::string& texte) = 0;
    virtual void arc(double etendue) = 0;
    virtual void note_longue(const std::string& texte) = 0;
    // "Pause après l'appel" while a break is owed; "" otherwise.
    virtual void note_appel(const std::string& /*texte*/) {}
    virtual void set_bouton_principal(const std::string& glyphe, const std::string& libelle) = 0;
    // The duration controls are locked while a series runs.
    virtual void verrou_durees(bool verrou) = 0;
    // Everything takes the colour of `phase`.
    virtual void recolorer(Phase phase) = 0;
    // Hidden, only the titles and the floating timer follow the clock.
    virtual bool fenetre_visible() const = 0;
    virtual void rafraichir_barre() = 0;
    virtual void rafraichir_flottant() = 0;
};

// The record of the phase that runs.
class JournalMoteur {
  public:
    virtual ~JournalMoteur() = default;
    // `phase` really starts now, planned for `prevue` seconds.
    virtual void note_phase(Phase phase, double prevue) = 0;
    virtual void log_phase(bool terminee, bool sautee) = 0;
    virtual void oublier_phase() = 0;
    // The open record really started `secondes` earlier than it was opened.
    virtual void reculer_debut(double secondes) = 0;
    virtual bool phase_ouverte() const = 0;
};

// What happens around the window: the phase-end alert, keep-awake, the glow, the day's summary.
class AlentoursMoteur {
  public:
    virtual ~AlentoursMoteur() = default;
    // A tick found `phase_finie` over, before anything moves or shows: the seconds of work to put
    // before the break that would follow (`pause_suit`), or none for the usual change.
    virtual std::optional<double> fin_de_phase(Phase /*phase_finie*/, bool /*pause_suit*/,
                                               bool /*rattrapage*/) {
        return std::nullopt;
    }
    virtual void alert(Phase phase_finie, bool rattrapage) = 0;
    virtual void set_awake(bool on) = 0;
    virtual void stop_glow() = 0;
    virtual void bilan_du_jour() = 0;
};

// The guided-break panel.
class PanneauMoteur {
  public:
    virtual ~PanneauMoteur() = default;
    // At every phase start and at the end: begin, keep or end the guided break.
    virtual void maj_panneau_pause() = 0;
    virtual bool panneau_visible() const = 0;
    virtual void entete_panneau() = 0;
    virtual void bouton_passer_panneau() = 0;
};

struct RolesMoteur {
    AffichageMoteur& affichage;
    JournalMoteur& journal;
    AlentoursMoteur& alentours;
    PanneauMoteur& panneau;
};

// Office mode plugs its own branches of the engine in through this.
class ModeBureau {
  public:
    virtual ~ModeBureau() = default;
    virtual bool actif() const = 0;
    virtual void toggle() = 0;         // after the glow is stopped
    virtual void reset() = 0;          // after the open record is forgotten
    virtual void tick(bool dormi) = 0; // while following
    virtual std::string texte_cycle() const = 0;
};

// One block of the office plan, as the engine shows it.
struct Alignement {
    Phase phase = Phase::attente;
    int session = 1;
    int sessions_total = 1;
    double total = 0.0;
    double remaining = 0.0;
};

class Moteur {
  public:
    Moteur(const Reglages& reglages, const Clock& clock, Timers& timers, RolesMoteur roles);
    ~Moteur();
    Moteur(const Moteur&) = delete;
    Moteur& operator=(const Moteur&) = delete;

    void set_bureau(ModeBureau* bureau) { bureau_ = bureau; }

    EtatMoteur etat() const { return etat_; }
    bool tick_arme() const { return tick_id_.has_value(); }
    bool bureau_actif() const { return bureau_ && bureau_->actif(); }
    // Configured length of a work, short or long phase; 0 for the others. Below a second
    // counts as a second, so that a zero or negative setting cannot spin the catch-up.
    double phase_seconds(Phase phase) const;

    // The user's operations.
    void toggle();
    void reset();
    void skip();
    // "Plus tard": the break on screen waits behind `duree` seconds of work of the same session.
    void reporter_pause(double duree);
    // The break owed after a call starts now, with its alert; nothing when none is owed.
    void lever_pause_due();

    // The display: what changed since the last update, or everything again.
    void update_display();
    void redessiner();

    // What office mode does to the engine.
    void aligner(const Alignement& bloc);
    // Following the plan from the block it is aligned on.
    void suivre();
    // Stopped, the record left open; the button offers to follow again.
    void suspendre();
    // Stopped and not finished, ready to follow the plan.
    void arreter_pour_suivre();
    // The end screen of the series (`bureau` false) or of the office day.
    void finish(bool bureau);

    // At quitting: no tick may come after.
    void cancel_tick();

    static constexpr double SEUIL_VEILLE = 20.0;
    static constexpr int MAX_RATTRAPAGE = 500;
    static constexpr double DUREE_MIN = 1.0;

  private:
    void start_phase(Phase phase, int session, double duree = 0);
    void next_phase();
    // The break that would follow the running work phase; none when the series would end.
    std::optional<Phase> pause_suivante() const;
    void schedule_tick();
    void tick();
    void set_bouton_principal(const std::string& glyphe, const std::string& libelle);
    template <class F> void draw(const std::string& cle, const std::string& valeur, F&& setter);
    void poser_titre(const std::string& t);

    const Reglages& reglages_;
    const Clock& clock_;
    Timers& timers_;
    RolesMoteur roles_;
    ModeBureau* bureau_ = nullptr;
    EtatMoteur etat_;
    double last_tick_ = 0.0;
    std::optional<Timers::Id> tick_id_;
    std::map<std::string, std::string> cache_;
};

} // namespace veltora
