#include "core/mode_bureau.h"

#include "core/config.h"
#include "core/formats.h"
#include "core/heure_locale.h"

#include <cstdio>

namespace veltora {

JourneeBureau::JourneeBureau(Json& cfg, const Clock& clock, Moteur& moteur, SortiesMoteur& sorties,
                             std::function<void()> sauver)
    : cfg_(cfg), clock_(clock), moteur_(moteur), sorties_(sorties), sauver_(std::move(sauver)) {}

bool JourneeBureau::bureau_actif() const {
    return cfg_bool(cfg_, "bureau");
}

std::optional<int> JourneeBureau::bureau_sync(double maintenant) {
    auto plan = plan_bureau(cfg_, maintenant);
    if (!plan) return std::nullopt;
    Moteur& m = moteur_;
    int travail = 0;
    for (const auto& b : *plan)
        travail += b.phase == "work";
    m.sessions_total = travail;

    if (maintenant < plan->front().debut) {
        m.phase = "attente";
        m.remaining = plan->front().debut - maintenant;
        m.total = std::max(m.remaining, 1.0);
        bureau_info = "Debut a " + cfg_texte(cfg_, "bureau_debut");
        return -1;
    }
    int faits = 0;
    for (int i = 0; i < static_cast<int>(plan->size()); ++i) {
        const BlocBureau& b = (*plan)[i];
        if (b.phase == "work") ++faits;
        if (!(b.debut <= maintenant && maintenant < b.fin)) continue;
        m.phase = b.phase;
        m.session = faits;
        m.total = b.fin - b.debut;
        m.remaining = b.fin - maintenant;
        std::string fin = format_local(b.fin, "%H:%M");
        char buf[96];
        if (b.phase == "work")
            std::snprintf(buf, sizeof buf, "Bloc %d / %d - fin a %s", faits, travail, fin.c_str());
        else
            std::snprintf(buf, sizeof buf, "Reprise a %s", fin.c_str());
        bureau_info = buf;
        return i;
    }
    return std::nullopt;
}

void JourneeBureau::toggle() {
    Moteur& m = moteur_;
    if (m.finished) {
        m.reset();
        return;
    }
    if (m.running) {
        // Suspended: the record stays open, the countdown freezes.
        m.running = false;
        plan_suspendu = true;
        m.set_bouton_principal("lecture", "Suivre");
        sorties_.garder_eveille(false);
        m.cancel_tick();
    } else {
        double maintenant = clock_.now();
        std::string avant = m.phase;
        auto bloc = bureau_sync(maintenant);
        if (!bloc) return; // the day is over, or there is no day
        m.running = true;
        plan_suspendu = false;
        m.last_tick = maintenant;
        bureau_bloc = bloc;
        // A suspension may have crossed a boundary.
        if (m.phase != avant) sorties_.recolorer();
        sorties_.note_phase(m.phase);
        m.set_bouton_principal("pause", "Pause");
        sorties_.verrou_durees(true);
        sorties_.garder_eveille(true);
        m.schedule_tick();
    }
    m.update_display();
}

void JourneeBureau::reset() {
    Moteur& m = moteur_;
    m.running = false;
    plan_suspendu = false;
    m.finished = false;
    m.deadline.reset();
    bureau_bloc.reset();
    sorties_.garder_eveille(false);
    m.cancel_tick();
    sorties_.verrou_durees(false);
    m.set_bouton_principal("lecture", "Suivre");
    m.oublier_cache();
    if (!bureau_sync(clock_.now())) {
        m.finish(true);
        return;
    }
    sorties_.recolorer();
    m.update_display();
    sorties_.maj_panneau_pause();
}

void JourneeBureau::tick(bool dormi) {
    Moteur& m = moteur_;
    std::optional<int> avant = bureau_bloc;
    std::string phase_avant = m.phase;
    auto bloc = bureau_sync(clock_.now());
    if (!bloc) {
        sorties_.log_phase(true, false);
        m.finish(true);
        sorties_.alerte(phase_avant, dormi);
        return;
    }
    bureau_bloc = bloc;
    m.update_display();
    if (avant && *avant != *bloc) {
        sorties_.recolorer();
        sorties_.log_phase(true, false);
        sorties_.note_phase(m.phase);
        std::string finie = *avant == -1 ? "attente" : m.phase == "work" ? "short" : "work";
        sorties_.alerte(finie, dormi);
    }
}

void JourneeBureau::suivre_plan_a_larret() {
    Moteur& m = moteur_;
    if (m.running || m.finished || !bureau_actif() || plan_suspendu) return;
    std::string avant = m.phase;
    if (!bureau_sync(clock_.now())) return;
    if (m.phase != avant) sorties_.recolorer();
    m.update_display();
}

bool JourneeBureau::on_bureau_changed(const std::string& cle, const std::string& texte) {
    std::string t = rogne(texte);
    Json valeur;
    if (cle == "bureau_sessions") {
        auto n = valeur_entiere(Json(t)); // a whole number, as int() reads it
        if (!n || *n < 1 || *n > 24) return false;
        valeur = *n;
    } else if (cle == "bureau_pause_duree") {
        auto s = parse_duree(t);
        if (!s || *s < 60 || *s > 14400) return false;
        valeur = *s;
    } else if (cle == "bureau_dej_duree") {
        auto s = parse_duree(t);
        if (!s || (*s != 0 && (*s < 300 || *s > 14400))) return false;
        valeur = *s;
    } else if (cle == "bureau_debut" || cle == "bureau_fin" || cle == "bureau_dej_debut") {
        if (!parse_heure(t)) return false;
        valeur = t; // kept as typed, "9h" stays "9h"
    } else {
        return false;
    }
    cfg_[cle] = valeur;
    if (sauver_) sauver_();
    if (!moteur_.running && bureau_actif() && plan_bureau(cfg_, clock_.now())) moteur_.reset();
    return true;
}

void JourneeBureau::changer_mode(bool actif) {
    cfg_["bureau"] = actif;
    if (sauver_) sauver_();
    plan_suspendu = false;
    bureau_bloc.reset();
    // The phase in progress closes under the new mode; the new mode starts stopped.
    moteur_.reset();
}

} // namespace veltora
