#include "core/moteur.h"

#include "core/config.h"
#include "core/heure_locale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace veltora {

const std::map<std::string, std::string>& PHASE_LABELS() {
    static const std::map<std::string, std::string> l = {
        {"work", "Travail"},         {"short", "Pause"},   {"long", "Pause longue"},
        {"attente", "Avant le debut"}, {"dej", "Dejeuner"},
    };
    return l;
}

std::string libelle_phase(const std::string& phase) {
    auto it = PHASE_LABELS().find(phase);
    return it == PHASE_LABELS().end() ? phase : it->second;
}

Moteur::Moteur(Json& cfg, const Clock& clock, Timers& timers, SortiesMoteur& sorties)
    : cfg_(cfg), clock_(clock), timers_(timers), sorties_(sorties) {
    last_tick = clock_.now();
}

Moteur::~Moteur() { cancel_tick(); }

template <class F> void Moteur::draw(const std::string& cle, const std::string& valeur, F&& setter) {
    auto it = cache_.find(cle);
    if (it != cache_.end() && it->second == valeur) return;
    setter();
    cache_[cle] = valeur;
}

void Moteur::poser_titre(const std::string& t) {
    titre = t;
    sorties_.titre_fenetre(t);
}

double Moteur::phase_seconds(const std::string& p) const {
    const Json& d = DEFAULTS();
    if (p != "work" && p != "short" && p != "long") return 0.0;
    return cfg_nombre(cfg_, p.c_str(), d[p].get<double>());
}

void Moteur::set_bouton_principal(const std::string& glyphe, const std::string& libelle) {
    bouton_glyphe = glyphe;
    bouton_libelle = libelle;
    sorties_.set_bouton_principal(glyphe, libelle);
}

void Moteur::start_phase(const std::string& p, int s, double duree) {
    phase = p;
    session = s;
    sessions_total = static_cast<int>(std::clamp<long long>(cfg_entier(cfg_, "cycles", 4), -1000000, 1000000));
    total = (duree != 0) ? duree : phase_seconds(p);
    remaining = total;
    if (running) {
        sorties_.note_phase(p);
        deadline = clock_.now() + remaining;
    } else {
        deadline.reset();
    }
    sorties_.recolorer();
    update_display();
    sorties_.maj_panneau_pause();
}

void Moteur::next_phase() {
    if (pause_due && phase == "work") {
        std::string due = *pause_due;
        pause_due.reset();
        start_phase(due, session);
        return;
    }
    if (phase == "work") {
        long long cycles = cfg_entier(cfg_, "cycles", 4);
        if (session >= cycles) {
            finish(false);
            return;
        }
        long long tous = std::max<long long>(1, cfg_entier(cfg_, "long_every", 4));
        start_phase(session % tous == 0 ? "long" : "short", session);
        return;
    }
    start_phase("work", session + 1);
}

void Moteur::toggle() {
    sorties_.arreter_halo();
    if (bureau_actif()) {
        bureau_->toggle();
        return;
    }
    if (finished) {
        reset();
        return;
    }
    if (running) {
        remaining = std::max(0.0, *deadline - clock_.now());
        running = false;
        deadline.reset();
        set_bouton_principal("lecture", "Reprendre");
        sorties_.garder_eveille(false);
        cancel_tick();
    } else {
        running = true;
        double maintenant = clock_.now();
        last_tick = maintenant;
        deadline = maintenant + remaining;
        if (!sorties_.phase_ouverte()) sorties_.note_phase(phase);
        set_bouton_principal("pause", "Pause");
        sorties_.verrou_durees(true);
        sorties_.garder_eveille(true);
        schedule_tick();
    }
    update_display();
}

void Moteur::reset() {
    sorties_.arreter_halo();
    if (running || (!finished && remaining < total)) sorties_.log_phase(false, false);
    sorties_.oublier_phase();
    if (bureau_actif()) {
        bureau_->reset();
        return;
    }
    running = false;
    finished = false;
    deadline.reset();
    sorties_.garder_eveille(false);
    cancel_tick();
    cache_.clear();
    sorties_.verrou_durees(false);
    set_bouton_principal("lecture", "Demarrer");
    start_phase("work", 1);
    poser_titre("Veltora");
    cache_["title"] = "Veltora";
}

void Moteur::skip() {
    sorties_.arreter_halo();
    if (bureau_actif()) return;
    if (running || remaining < total)
        sorties_.log_phase(false, phase == "short" || phase == "long");
    if (finished) return;
    next_phase();
    if (running) {
        deadline = clock_.now() + remaining;
        schedule_tick();
    }
}

void Moteur::finish(bool bureau) {
    running = false;
    deadline.reset();
    finished = true;
    sorties_.garder_eveille(false);
    cancel_tick();
    cache_.clear();
    remaining = 0;
    sorties_.verrou_durees(false);
    set_bouton_principal("lecture", "Demarrer");
    sorties_.libelle_phase(bureau ? "Journée terminée" : "Terminé");
    sorties_.dessine_horloge("00:00");
    sorties_.texte_cycle(bureau ? "A demain" : "Toutes les sessions sont faites");
    sorties_.arc(0.0);
    poser_titre("Veltora - termine");
    sorties_.maj_panneau_pause();
    sorties_.bilan_du_jour();
}

void Moteur::cancel_tick() {
    if (tick_id_) {
        timers_.cancel(*tick_id_);
        tick_id_.reset();
    }
}

void Moteur::schedule_tick() {
    cancel_tick();
    if (!running) return;
    double fraction = remaining - std::trunc(remaining);
    int delai;
    if (fraction > 0.02) {
        // rounded up, so the tick lands just after the second changes, never just before it
        delai = static_cast<int>(std::ceil(fraction * 1000.0 - 1e-3)); // a microsecond of slack for rounding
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
    bool dormi = maintenant - last_tick > SEUIL_VEILLE;
    last_tick = maintenant;

    if (bureau_actif() && running) {
        bureau_->tick(dormi);
        schedule_tick();
        return;
    }
    if (running && deadline) {
        remaining = *deadline - maintenant;
        if (remaining > 0) {
            update_display();
        } else {
            std::string finie = phase;
            for (int tour = 0; tour < MAX_RATTRAPAGE && remaining <= 0 && !finished; ++tour) {
                double depassement = -remaining;
                finie = phase;
                remaining = 0;
                sorties_.log_phase(true, false);
                next_phase();
                if (finished) break;
                remaining = total - depassement;
                deadline = clock_.now() + remaining;
                // Awake, the overshoot is only the tick's lateness: the new phase really began
                // at the old deadline. After a sleep the passed-over phases stay unrecorded.
                if (!dormi) sorties_.reculer_debut(depassement);
            }
            update_display();
            sorties_.alerte(finie, dormi);
        }
    }
    schedule_tick();
}

void Moteur::update_display() {
    double montre = std::max(0.0, std::trunc(remaining + 0.999));
    clock_text = format_horloge(montre);
    sorties_.rafraichir_barre();
    bool visible = sorties_.fenetre_visible();
    if (!finished) {
        std::string t = clock_text + " Veltora - " + libelle_phase(phase);
        if (en_pause()) t += " (en pause)";
        draw("title", t, [&] { poser_titre(t); });
    }
    bool panneau = sorties_.panneau_visible();
    if (panneau) sorties_.entete_panneau();
    if (!visible) {
        sorties_.rafraichir_flottant();
        return;
    }
    draw("clock", clock_text, [&] { sorties_.dessine_horloge(clock_text); });
    if (panneau) sorties_.bouton_passer_panneau();
    if (!finished) {
        std::string lib = libelle_phase(phase);
        draw("phase", lib, [&] { sorties_.libelle_phase(lib); });
        std::string cycle;
        char buf[64];
        if (bureau_actif()) {
            cycle = bureau_->texte_cycle();
        } else if (phase == "work") {
            std::snprintf(buf, sizeof buf, "Session %d / %d", session, sessions_total);
            cycle = buf;
        } else {
            std::snprintf(buf, sizeof buf, "Apres la session %d", session);
            cycle = buf;
        }
        draw("cycle", cycle, [&] { sorties_.texte_cycle(cycle); });
        double fait = total <= 0 ? 0.0 : std::clamp(1.0 - remaining / total, 0.0, 1.0);
        double etendue = arrondi_pair(-359.999 * fait * 2.0) / 2.0;
        if (etendue == 0.0) etendue = 0.0; // no "-0"
        std::snprintf(buf, sizeof buf, "%.1f", etendue);
        draw("arc", buf, [&] { sorties_.arc(etendue); });
    }
    std::string note;
    if (bureau_actif()) {
        note = "Le plan suit l'heure réelle, meme après une veille";
    } else {
        char buf[64];
        std::snprintf(buf, sizeof buf, "Pause longue toutes les %lld sessions",
                      std::max<long long>(1, cfg_entier(cfg_, "long_every", 4)));
        note = buf;
    }
    draw("long_note", note, [&] { sorties_.note_longue(note); });
    sorties_.rafraichir_flottant();
}

} // namespace veltora
