// The phase engine: work, short and long breaks against a wall-clock deadline, one wake-up per
// displayed second, and a catch-up after any sleep.
#pragma once

#include "core/fichiers.h"
#include "core/formats.h"
#include "core/seams.h"

#include <map>
#include <optional>
#include <string>

namespace veltora {

// Phase ids and their labels.
const std::map<std::string, std::string>& PHASE_LABELS();
std::string libelle_phase(const std::string& phase);

// Everything the engine asks of the rest of the program. Every call has a harmless default so
// that parts of the program that are not there simply do nothing.
class SortiesMoteur {
public:
    virtual ~SortiesMoteur() = default;

    // Timer face and window
    virtual void titre_fenetre(const std::string&) {}
    virtual void dessine_horloge(const std::string&) {}
    virtual void libelle_phase(const std::string&) {}
    virtual void texte_cycle(const std::string&) {}
    virtual void arc(double /*etendue*/) {}
    virtual void note_longue(const std::string&) {}
    virtual void set_bouton_principal(const std::string& /*glyphe*/, const std::string&) {}
    virtual bool fenetre_visible() const { return true; }
    virtual void recolorer() {}
    virtual void verrou_durees(bool) {}

    // Break panel
    virtual void maj_panneau_pause() {}
    virtual bool panneau_visible() const { return false; }
    virtual void entete_panneau() {}
    virtual void bouton_passer_panneau() {}

    // Surroundings
    virtual void rafraichir_barre() {}
    virtual void rafraichir_flottant() {}
    virtual void garder_eveille(bool) {}
    virtual void arreter_halo() {}
    virtual void alerte(const std::string& /*phase_finie*/, bool /*rattrapage*/) {}
    virtual void bilan_du_jour() {}

    // Journal
    virtual void note_phase(const std::string&) {}
    virtual void log_phase(bool /*terminee*/, bool /*sautee*/) {}
    virtual void oublier_phase() {}
    // The open record really started `secondes` earlier than it was opened.
    virtual void reculer_debut(double /*secondes*/) {}
    virtual bool phase_ouverte() const { return false; }
};

// Office mode plugs its own branches of the engine in through this.
class ModeBureau {
public:
    virtual ~ModeBureau() = default;
    virtual bool actif() const = 0;
    virtual void toggle() = 0;     // after the glow is stopped
    virtual void reset() = 0;      // after the open record is forgotten
    virtual void tick(bool dormi) = 0;
    virtual std::string texte_cycle() const = 0;
};

class Moteur {
public:
    Moteur(Json& cfg, const Clock& clock, Timers& timers, SortiesMoteur& sorties);
    ~Moteur();
    Moteur(const Moteur&) = delete;
    Moteur& operator=(const Moteur&) = delete;

    void set_bureau(ModeBureau* bureau) { bureau_ = bureau; }

    // Operations
    void toggle();
    void reset();
    void skip();
    void start_phase(const std::string& phase, int session, double duree = 0);
    void next_phase();
    void finish(bool bureau);
    void schedule_tick();
    void cancel_tick();
    void tick();
    void update_display();
    double phase_seconds(const std::string& phase) const;
    void set_bouton_principal(const std::string& glyphe, const std::string& libelle);
    void oublier_cache() { cache_.clear(); }
    void oublier_cache(const std::string& cle) { cache_.erase(cle); }
    bool bureau_actif() const { return bureau_ && bureau_->actif(); }

    // State, open to the parts that extend the engine.
    std::string phase = "work";
    int session = 1;
    int sessions_total = 4;
    double remaining = 0.0;
    double total = 0.0;
    std::optional<double> deadline;
    bool running = false;
    bool finished = false;
    double last_tick = 0.0;
    std::optional<std::string> pause_due;
    std::string clock_text = "00:00";
    std::string bouton_glyphe = "lecture";
    std::string bouton_libelle = "Demarrer";
    std::string titre = "Veltora";

    bool tick_arme() const { return tick_id_.has_value(); }
    bool en_pause() const { return !running && !finished && remaining < total; }

    // Tick lengths, exposed for tests.
    static constexpr double SEUIL_VEILLE = 20.0;
    static constexpr int MAX_RATTRAPAGE = 500;

private:
    template <class F> void draw(const std::string& cle, const std::string& valeur, F&& setter);
    void poser_titre(const std::string& t);

    Json& cfg_;
    const Clock& clock_;
    Timers& timers_;
    SortiesMoteur& sorties_;
    ModeBureau* bureau_ = nullptr;
    std::optional<Timers::Id> tick_id_;
    std::map<std::string, std::string> cache_;
};

} // namespace veltora
