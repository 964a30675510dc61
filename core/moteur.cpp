/*
 * Runs the cycle of work and breaks as a state machine over one shared EtatMoteur. In the free
 * timer a running phase is bound to a deadline, from which each tick recomputes the time left.
 * next_phase chooses what follows and start_phase installs it, but arming the timer is left to
 * their callers. In office mode toggle, reset and tick hand over to bureau_, which drives the
 * engine back through aligner, suivre, suspendre and arreter_pour_suivre. Repeated screen writes
 * go through draw, whose cache has to be cleared once something is painted around it.
 */
#include "core/moteur.h"

#include "core/heure_locale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace veltora {

namespace {

struct FichePhase {
    Phase phase;
    const char* id;
};
// Read in both directions, by phase and by id. PHASE_LABELS is keyed by the same ids, so a new
// phase needs a row in each; without one here, id_phase turns it into "work" and it is labelled as
// such.
constexpr FichePhase FICHES[] = {
    {Phase::travail, "work"},    {Phase::pause, "short"},  {Phase::pause_longue, "long"},
    {Phase::attente, "attente"}, {Phase::dejeuner, "dej"},
};

} // namespace

const char* id_phase(Phase p) {
    for (const auto& f : FICHES)
        if (f.phase == p) return f.id;
    return "work";
}

std::optional<Phase> phase_depuis_id(std::string_view id) {
    for (const auto& f : FICHES)
        if (id == f.id) return f.phase;
    return std::nullopt;
}

bool est_pause(Phase p) {
    return p == Phase::pause || p == Phase::pause_longue || p == Phase::dejeuner;
}

const std::map<std::string, std::string>& PHASE_LABELS() {
    static const std::map<std::string, std::string> l = {
        {"work", "Travail"},           {"short", "Pause"},  {"long", "Pause longue"},
        {"attente", "Avant le debut"}, {"dej", "Dejeuner"},
    };
    return l;
}

std::string libelle_phase(const std::string& id) {
    auto it = PHASE_LABELS().find(id);
    return it == PHASE_LABELS().end() ? id : it->second;
}

std::string libelle_phase(Phase p) {
    return libelle_phase(std::string(id_phase(p)));
}

Moteur::Moteur(const Reglages& reglages, const Clock& clock, Timers& timers, RolesMoteur roles)
    : reglages_(reglages), clock_(clock), timers_(timers), roles_(roles) {
    last_tick_ = clock_.now();
}

Moteur::~Moteur() {
    // The armed callback captures this, so it must not outlive the engine.
    cancel_tick();
}

// Calls setter only when valeur differs from what was last drawn under cle. The cache is updated
// after the call, so a setter that throws leaves the old entry and the next redraw tries again.
template <class F>
void Moteur::draw(const std::string& cle, const std::string& valeur, F&& setter) {
    auto it = cache_.find(cle);
    if (it != cache_.end() && it->second == valeur) return;
    setter();
    cache_[cle] = valeur;
}

void Moteur::poser_titre(const std::string& t) {
    roles_.affichage.titre_fenetre(t);
}

double Moteur::phase_seconds(Phase p) const {
    double s;
    switch (p) {
    case Phase::travail:
        s = reglages_.get(CLE_WORK);
        break;
    case Phase::pause:
        s = reglages_.get(CLE_SHORT);
        break;
    case Phase::pause_longue:
        s = reglages_.get(CLE_LONG);
        break;
    default:
        return 0.0;
    }
    return std::max(s, DUREE_MIN);
}

void Moteur::set_bouton_principal(const std::string& glyphe, const std::string& libelle) {
    etat_.bouton_glyphe = glyphe;
    etat_.bouton_libelle = libelle;
    roles_.affichage.set_bouton_principal(glyphe, libelle);
}

// A duree of 0 means the length from the settings. While running, this opens the journal record
// and sets the deadline but arms no timer; while stopped it opens no record, and toggle does so
// later.
void Moteur::start_phase(Phase p, int s, double duree) {
    EtatMoteur& e = etat_;
    e.phase = p;
    e.session = s;
    e.sessions_total =
        static_cast<int>(std::clamp<long long>(reglages_.get(CLE_CYCLES), -1000000, 1000000));
    e.total = (duree != 0) ? duree : phase_seconds(p);
    e.remaining = e.total;
    if (e.running) {
        roles_.journal.note_phase(p, e.total);
        e.deadline = clock_.now() + e.remaining;
    } else {
        e.deadline.reset();
    }
    roles_.affichage.recolorer(p);
    update_display();
    roles_.panneau.maj_panneau_pause();
}

void Moteur::next_phase() {
    EtatMoteur& e = etat_;
    // The owed break comes first and keeps the session number, because the work before it only
    // extended that session.
    if (e.pause_due && e.phase == Phase::travail) {
        Phase due = *e.pause_due;
        e.pause_due.reset();
        start_phase(due, e.session); // a break owed after a call keeps saying so
        return;
    }
    e.apres_appel = false;
    if (e.phase == Phase::travail) {
        if (e.session >= reglages_.get(CLE_CYCLES)) {
            finish(false);
            return;
        }
        // The floor of 1 prevents a modulo by zero; a setting of 0 thus makes each break long.
        // With CLE_CYCLES at 4 and CLE_LONG_EVERY at 2, session 1 leads to a short break, 2 to a
        // long one, 3 to a short one, and 4 ends the run without a break.
        long long tous = std::max<long long>(1, reglages_.get(CLE_LONG_EVERY));
        start_phase(e.session % tous == 0 ? Phase::pause_longue : Phase::pause, e.session);
        return;
    }
    start_phase(Phase::travail, e.session + 1);
}

// Tells which break next_phase would start, without changing anything. The tests must stay in step
// with those there, or tick would announce a break that does not come.
std::optional<Phase> Moteur::pause_suivante() const {
    const EtatMoteur& e = etat_;
    if (e.phase != Phase::travail) return std::nullopt;
    if (e.pause_due) return e.pause_due;
    if (e.session >= reglages_.get(CLE_CYCLES)) return std::nullopt;
    long long tous = std::max<long long>(1, reglages_.get(CLE_LONG_EVERY));
    return e.session % tous == 0 ? Phase::pause_longue : Phase::pause;
}

void Moteur::toggle() {
    roles_.alentours.stop_glow();
    if (bureau_actif()) {
        bureau_->toggle();
        return;
    }
    EtatMoteur& e = etat_;
    if (e.finished) {
        reset();
        return;
    }
    if (e.running) {
        // The time left is frozen as a duration, so the length of the pause does not matter:
        // stopped with 300 s left, the phase resumes with a deadline 300 s after the restart.
        e.remaining = std::max(0.0, *e.deadline - clock_.now());
        e.running = false;
        e.deadline.reset();
        set_bouton_principal("lecture", "Reprendre");
        roles_.alentours.set_awake(false);
        cancel_tick();
    } else {
        e.running = true;
        double maintenant = clock_.now();
        last_tick_ = maintenant;
        e.deadline = maintenant + e.remaining;
        if (!roles_.journal.phase_ouverte()) roles_.journal.note_phase(e.phase, e.total);
        set_bouton_principal("pause", "Pause");
        roles_.affichage.verrou_durees(true);
        roles_.alentours.set_awake(true);
        schedule_tick();
    }
    update_display();
}

void Moteur::reset() {
    roles_.alentours.stop_glow();
    EtatMoteur& e = etat_;
    // A phase stopped midway still has a record to close. finish leaves remaining at 0, below
    // total, hence the test on finished.
    if (e.running || (!e.finished && e.remaining < e.total)) roles_.journal.log_phase(false, false);
    roles_.journal.oublier_phase();
    if (bureau_actif()) {
        bureau_->reset();
        return;
    }
    e.running = false;
    e.finished = false;
    e.deadline.reset();
    e.apres_appel = false; // a postponed break survives, the call that pushed it back does not
    roles_.alentours.set_awake(false);
    cancel_tick();
    cache_.clear();
    roles_.affichage.verrou_durees(false);
    set_bouton_principal("lecture", "Demarrer");
    start_phase(Phase::travail, 1);
    poser_titre("Veltora");
    // This title bypasses draw and replaces the one start_phase has just cached. Without this
    // line, a redraw with the same clock and phase would match the old entry and leave "Veltora"
    // in place.
    cache_["title"] = "Veltora";
}

void Moteur::skip() {
    roles_.alentours.stop_glow();
    if (bureau_actif()) return;
    EtatMoteur& e = etat_;
    // Only a break is logged as skipped; work cut short is neither done in full nor skipped.
    if (e.running || e.remaining < e.total) roles_.journal.log_phase(false, est_pause(e.phase));
    if (e.finished) return;
    next_phase();
    if (e.running) {
        e.deadline = clock_.now() + e.remaining;
        schedule_tick();
    }
}

void Moteur::reporter_pause(double duree) {
    EtatMoteur& e = etat_;
    // Remembers which break to come back to. A long break after session 4 postponed by 300 s gives
    // 300 s more of session 4, then the long break, then session 5.
    e.pause_due =
        (e.phase == Phase::pause || e.phase == Phase::pause_longue) ? e.phase : Phase::pause;
    e.apres_appel = false;
    // start_phase opens the work phase's record and sets its deadline when the timer runs.
    start_phase(Phase::travail, e.session, duree);
    if (e.running) schedule_tick();
}

void Moteur::lever_pause_due() {
    EtatMoteur& e = etat_;
    if (!e.running || !e.dette_appel() || bureau_actif()) return;
    // The added work is cut short by the call's end: neither done in full nor skipped.
    roles_.journal.log_phase(false, false);
    next_phase();
    e.deadline = clock_.now() + e.remaining;
    update_display();
    roles_.alentours.alert(Phase::travail, false);
    schedule_tick();
}

void Moteur::finish(bool bureau) {
    EtatMoteur& e = etat_;
    e.running = false;
    e.deadline.reset();
    e.finished = true;
    roles_.alentours.set_awake(false);
    cancel_tick();
    cache_.clear();
    e.remaining = 0;
    // These texts are written around draw. They stay in place because update_display leaves the
    // title, phase, cycle and arc alone while finished is set.
    AffichageMoteur& a = roles_.affichage;
    a.verrou_durees(false);
    set_bouton_principal("lecture", "Demarrer");
    a.texte_phase(bureau ? "Journée terminée" : "Terminé");
    a.dessine_horloge("00:00");
    a.texte_cycle(bureau ? "A demain" : "Toutes les sessions sont faites");
    a.arc(0.0);
    poser_titre("Veltora - termine");
    roles_.panneau.maj_panneau_pause();
    roles_.alentours.bilan_du_jour();
}

// Copies the block in without drawing and without a deadline: in office mode the plan gives
// remaining afresh at each tick.
void Moteur::aligner(const Alignement& bloc) {
    etat_.phase = bloc.phase;
    etat_.session = bloc.session;
    etat_.sessions_total = bloc.sessions_total;
    etat_.total = bloc.total;
    etat_.remaining = bloc.remaining;
}

void Moteur::suivre() {
    etat_.running = true;
    last_tick_ = clock_.now();
    roles_.journal.note_phase(etat_.phase, etat_.total);
    set_bouton_principal("pause", "Pause");
    roles_.affichage.verrou_durees(true);
    roles_.alentours.set_awake(true);
    schedule_tick();
}

void Moteur::suspendre() {
    etat_.running = false;
    set_bouton_principal("lecture", "Suivre");
    roles_.alentours.set_awake(false);
    cancel_tick();
}

void Moteur::arreter_pour_suivre() {
    etat_.running = false;
    etat_.finished = false;
    etat_.deadline.reset();
    roles_.alentours.set_awake(false);
    cancel_tick();
    roles_.affichage.verrou_durees(false);
    set_bouton_principal("lecture", "Suivre");
    cache_.clear();
}

void Moteur::redessiner() {
    cache_.clear();
    update_display();
}

void Moteur::cancel_tick() {
    if (tick_id_) {
        timers_.cancel(*tick_id_);
        tick_id_.reset();
    }
}

void Moteur::schedule_tick() {
    // Cancelling first keeps at most one timer armed. remaining must be up to date by now, as the
    // delay is taken from it.
    cancel_tick();
    if (!etat_.running) return;
    const double remaining = etat_.remaining;
    // With 1499.25 s left the fraction is 0.25 and the delay 250 ms, just when the display passes
    // from 1500 to 1499 seconds. The slack below stops a rounding error such as 250.0000001 from
    // becoming 251.
    double fraction = remaining - std::trunc(remaining);
    int delai;
    if (fraction > 0.02) {
        // rounded up, so the tick lands just after the second changes, never just before it
        delai = static_cast<int>(std::ceil(fraction * 1000.0 - 1e-3)); // a microsecond of slack
    } else if (remaining > 0 && remaining <= 0.02) {
        delai = 60; // the phase ends within a few milliseconds: do not wait a whole second
    } else {
        delai = 1000;
    }
    delai = std::clamp(delai, 60, 1000);
    tick_id_ = timers_.arm(delai, [this] { tick(); });
}

void Moteur::tick() {
    tick_id_.reset();
    double maintenant = clock_.now();
    bool dormi = maintenant - last_tick_ > SEUIL_VEILLE;
    last_tick_ = maintenant;
    EtatMoteur& e = etat_;

    if (bureau_actif() && e.running) {
        bureau_->tick(dormi);
        schedule_tick();
        return;
    }
    if (e.running && e.deadline) {
        e.remaining = *e.deadline - maintenant;
        if (e.remaining > 0) {
            update_display();
        } else {
            Phase finie = e.phase;
            // Asked before anything moves: a raised window would hide what is in front.
            const std::optional<Phase> pause = pause_suivante();
            std::optional<double> repit =
                roles_.alentours.fin_de_phase(finie, pause.has_value(), dormi);
            // Catches up one phase per turn, carrying the overshoot on. Woken 2000 s past the end
            // of work, with breaks of 300 s and work of 1500 s, the break is over by 1700 s, the
            // next work by 200 s, and the break after it has 100 s left. If MAX_RATTRAPAGE stops
            // the loop early, the next tick goes on.
            for (int tour = 0; tour < MAX_RATTRAPAGE && e.remaining <= 0 && !e.finished; ++tour) {
                double depassement = -e.remaining;
                finie = e.phase;
                e.remaining = 0;
                roles_.journal.log_phase(true, false);
                if (tour == 0 && repit && pause) {
                    // The break waits behind more work of the same session, as after "Plus tard".
                    e.pause_due = *pause;
                    e.apres_appel = true;
                    start_phase(Phase::travail, e.session, *repit);
                } else {
                    // Extra work that does not apply, or that has itself run out during the
                    // catch-up, is forgotten so that the alert below is raised.
                    repit.reset();
                    next_phase();
                }
                if (e.finished) break;
                e.remaining = e.total - depassement;
                e.deadline = clock_.now() + e.remaining;
                // Awake, a short overshoot is only the tick's lateness: the new phase really
                // began at the old deadline. A phase the overshoot covers whole was passed over
                // and keeps its empty record, as after a sleep.
                if (!dormi && depassement < e.total) roles_.journal.reculer_debut(depassement);
            }
            update_display();
            if (!repit) roles_.alentours.alert(finie, dormi);
        }
    }
    schedule_tick();
}

void Moteur::update_display() {
    EtatMoteur& e = etat_;
    AffichageMoteur& a = roles_.affichage;
    // Rounded up, so that a phase shows its full length when it starts: 299.5 shows as 300. An
    // excess under a millisecond is dropped, and 299.0005 shows as 299.
    double montre = std::max(0.0, std::trunc(e.remaining + 0.999));
    e.clock_text = format_horloge(montre);
    a.rafraichir_barre();
    bool visible = a.fenetre_visible();
    if (!e.finished) {
        std::string t = e.clock_text + " Veltora - " + libelle_phase(e.phase);
        if (e.en_pause()) t += " (en pause)";
        draw("title", t, [&] { poser_titre(t); });
    }
    const std::string appel = e.dette_appel() ? "Pause après l'appel" : "";
    draw("appel", appel, [&] { a.note_appel(appel); });
    bool panneau = roles_.panneau.panneau_visible();
    if (panneau) roles_.panneau.entete_panneau();
    // While the window is hidden the rest is neither drawn nor cached, so the first redraw once it
    // is visible still sees the difference.
    if (!visible) {
        a.rafraichir_flottant();
        return;
    }
    draw("clock", e.clock_text, [&] { a.dessine_horloge(e.clock_text); });
    if (panneau) roles_.panneau.bouton_passer_panneau();
    if (!e.finished) {
        std::string lib = libelle_phase(e.phase);
        draw("phase", lib, [&] { a.texte_phase(lib); });
        std::string cycle;
        char buf[64];
        if (bureau_actif()) {
            cycle = bureau_->texte_cycle();
        } else if (e.phase == Phase::travail) {
            std::snprintf(buf, sizeof buf, "Session %d / %d", e.session, e.sessions_total);
            cycle = buf;
        } else {
            std::snprintf(buf, sizeof buf, "Apres la session %d", e.session);
            cycle = buf;
        }
        draw("cycle", cycle, [&] { a.texte_cycle(cycle); });
        double fait = e.total <= 0 ? 0.0 : std::clamp(1.0 - e.remaining / e.total, 0.0, 1.0);
        // Rounded to half degrees, so draw skips the ticks that would barely move the arc: a
        // quarter done gives -179.9995, rounded to -180, then halved to -90.0.
        double etendue = arrondi_pair(-359.999 * fait * 2.0) / 2.0;
        if (etendue == 0.0) etendue = 0.0; // no "-0"
        std::snprintf(buf, sizeof buf, "%.1f", etendue);
        draw("arc", buf, [&] { a.arc(etendue); });
    }
    std::string note;
    if (bureau_actif()) {
        note = "Le plan suit l'heure réelle, meme après une veille";
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Pause longue toutes les %lld sessions",
                      std::max<long long>(1, reglages_.get(CLE_LONG_EVERY)));
        note = buf;
    }
    draw("long_note", note, [&] { a.note_longue(note); });
    a.rafraichir_flottant();
}

} // namespace veltora
