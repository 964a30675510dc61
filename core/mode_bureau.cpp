/*
 * Keeps the engine on the block of the planned day that holds the current time. bureau_sync
 * rebuilds the plan from the settings, finds the block by the clock and hands its values to
 * Moteur::aligner, so a late tick still lands on the right block. toggle, reset and tick call back
 * into the engine, and sync before they draw a block or open its record, since both use the values
 * just set. A change in bureau_bloc between two ticks is what reveals a boundary.
 */
#include "core/mode_bureau.h"

#include "core/config.h"
#include "core/formats.h"
#include "core/heure_locale.h"

#include <cstdio>

namespace veltora {

JourneeBureau::JourneeBureau(Reglages& reglages, const Clock& clock, Moteur& moteur,
                             RolesMoteur roles)
    : reglages_(reglages), clock_(clock), moteur_(moteur), roles_(roles) {}

bool JourneeBureau::bureau_actif() const {
    return reglages_.get(CLE_BUREAU);
}

std::optional<int> JourneeBureau::bureau_sync(double maintenant) {
    auto plan = plan_bureau(reglages_.json(), maintenant);
    if (!plan) return std::nullopt;
    int travail = 0;
    for (const auto& b : *plan)
        travail += b.phase == "work";

    Alignement a;
    a.sessions_total = travail;
    if (maintenant < plan->front().debut) {
        EtatMoteur e = moteur_.etat();
        a.phase = Phase::attente;
        a.session = e.session;
        a.remaining = plan->front().debut - maintenant;
        // The wait has no length of its own, so total follows remaining and progress stays at zero
        // until the last second, where the floor of 1.0 takes over.
        a.total = std::max(a.remaining, 1.0);
        moteur_.aligner(a);
        bureau_info = "Debut a " + reglages_.get(CLE_BUREAU_DEBUT);
        return -1;
    }
    int faits = 0;
    for (int i = 0; i < static_cast<int>(plan->size()); ++i) {
        const BlocBureau& b = (*plan)[i];
        // Counted before the interval test, so a work block includes itself and a break carries
        // the number of the work block before it: with work, short, work, the sessions are 1, 1,
        // 2. Intervals are half-open, so the instant shared by two blocks belongs to the later
        // one.
        if (b.phase == "work") ++faits;
        if (!(b.debut <= maintenant && maintenant < b.fin)) continue;
        a.phase = phase_depuis_id(b.phase).value_or(Phase::travail);
        a.session = faits;
        a.total = b.fin - b.debut;
        a.remaining = b.fin - maintenant;
        moteur_.aligner(a);
        std::string fin = format_local(b.fin, "%H:%M");
        char buf[96];
        if (b.phase == "work")
            std::snprintf(buf, sizeof buf, "Bloc %d / %d - fin a %s", faits, travail, fin.c_str());
        else
            std::snprintf(buf, sizeof buf, "Reprise a %s", fin.c_str());
        bureau_info = buf;
        return i;
    }
    // After the last block the engine keeps its values, the count of blocks included.
    return std::nullopt;
}

void JourneeBureau::toggle() {
    EtatMoteur e = moteur_.etat();
    if (e.finished) {
        moteur_.reset();
        return;
    }
    if (e.running) {
        // Suspended: the record stays open, the countdown freezes.
        plan_suspendu = true;
        // plan_suspendu is what keeps suivre_plan_a_larret from moving the frozen countdown;
        // running alone does not tell a suspension from a stop.
        moteur_.suspendre();
    } else {
        Phase avant = e.phase;
        auto bloc = bureau_sync(clock_.now());
        if (!bloc) return; // the day is over, or there is no day
        plan_suspendu = false;
        bureau_bloc = bloc;
        // A suspension may have crossed a boundary.
        Phase apres = moteur_.etat().phase;
        if (apres != avant) roles_.affichage.recolorer(apres);
        moteur_.suivre();
    }
    moteur_.update_display();
}

void JourneeBureau::reset() {
    plan_suspendu = false;
    bureau_bloc.reset();
    moteur_.arreter_pour_suivre();
    if (!bureau_sync(clock_.now())) {
        moteur_.finish(true);
        return;
    }
    roles_.affichage.recolorer(moteur_.etat().phase);
    moteur_.update_display();
    roles_.panneau.maj_panneau_pause();
}

void JourneeBureau::tick(bool dormi) {
    std::optional<int> avant = bureau_bloc;
    Phase phase_avant = moteur_.etat().phase;
    auto bloc = bureau_sync(clock_.now());
    if (!bloc) {
        roles_.alentours.fin_de_phase(phase_avant, false, dormi);
        roles_.journal.log_phase(true, false);
        moteur_.finish(true);
        roles_.alentours.alert(phase_avant, dormi);
        return;
    }
    bureau_bloc = bloc;
    moteur_.update_display();
    if (avant && *avant != *bloc) {
        EtatMoteur e = moteur_.etat();
        // The phase that ended is deduced from the one now starting: work follows a break,
        // anything else follows work. Sleeping from block 0 (work) into block 2 (work) therefore
        // reports a pause, and so does the end of lunch.
        Phase finie = *avant == -1                ? Phase::attente
                      : e.phase == Phase::travail ? Phase::pause
                                                  : Phase::travail;
        // The plan cannot move: the answer only decides how loud the change is.
        roles_.alentours.fin_de_phase(finie, false, dormi);
        roles_.affichage.recolorer(e.phase);
        roles_.journal.log_phase(true, false);
        roles_.journal.note_phase(e.phase, e.total);
        roles_.alentours.alert(finie, dormi);
    }
}

void JourneeBureau::suivre_plan_a_larret() {
    EtatMoteur e = moteur_.etat();
    if (e.running || e.finished || !bureau_actif() || plan_suspendu) return;
    if (!bureau_sync(clock_.now())) return;
    Phase apres = moteur_.etat().phase;
    if (apres != e.phase) roles_.affichage.recolorer(apres);
    moteur_.update_display();
}

// A text that fails its test returns before any set, so the last accepted value stays in force
// during typing.
bool JourneeBureau::on_bureau_changed(const std::string& cle, const std::string& texte) {
    std::string t = rogne(texte);
    if (cle == "bureau_sessions") {
        auto n = valeur_entiere(Json(t)); // a whole number, as int() reads it
        if (!n || *n < 1 || *n > 24) return false;
        reglages_.set(CLE_BUREAU_SESSIONS, *n);
    } else if (cle == "bureau_pause_duree" || cle == "bureau_dej_duree") {
        auto s = parse_duree(t);
        if (!s) return false;
        if (cle == "bureau_pause_duree") {
            if (*s < 60 || *s > 14400) return false;
            reglages_.set(CLE_BUREAU_PAUSE_DUREE, *s);
        } else {
            // Lunch may be exactly 0, which a break may not; otherwise its floor is 300 instead of
            // 60, so 120 is refused here but accepted above.
            if (*s != 0 && (*s < 300 || *s > 14400)) return false;
            reglages_.set(CLE_BUREAU_DEJ_DUREE, *s);
        }
    } else if (cle == "bureau_debut" || cle == "bureau_fin" || cle == "bureau_dej_debut") {
        if (!parse_heure(t)) return false;
        // kept as typed, "9h" stays "9h"
        reglages_.set(cle == "bureau_debut" ? CLE_BUREAU_DEBUT
                      : cle == "bureau_fin" ? CLE_BUREAU_FIN
                                            : CLE_BUREAU_DEJ_DEBUT,
                      t);
    } else {
        return false;
    }
    // Without a plan the reset would end in finish(true) and show the day as over, so it is held
    // back. A running day needs none: bureau_sync reads the settings again at each tick.
    if (!moteur_.etat().running && bureau_actif() && plan_bureau(reglages_.json(), clock_.now()))
        moteur_.reset();
    return true;
}

void JourneeBureau::changer_mode(bool actif) {
    // Stored first, because Moteur::reset picks its branch by the mode in force. Both fields are
    // cleared here since, on the way back to the free timer, that reset does not reach
    // JourneeBureau::reset.
    reglages_.set(CLE_BUREAU, actif);
    plan_suspendu = false;
    bureau_bloc.reset();
    // The phase in progress closes under the new mode; the new mode starts stopped.
    moteur_.reset();
}

} // namespace veltora
