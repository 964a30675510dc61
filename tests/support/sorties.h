// The engine's four roles played by one recorder: what it was asked to show, the alerts, and a
// toy journal that keeps records of at least 3 s (and none for the wait before an office day).
#pragma once

#include "core/moteur.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace veltora::test {

// One closed record as log_phase keeps it; debut and fin are clock readings in seconds, so fin -
// debut is its length.
struct Journalise {
    std::string type;
    double debut, fin;
    bool terminee, sautee;
};

// Plain setters overwrite the last value, counters add up, and the vectors alertes, journal and
// horloges keep the whole sequence in call order. The clock is held by reference and must outlive
// the recorder.
class RolesEnregistres : public AffichageMoteur,
                         public JournalMoteur,
                         public AlentoursMoteur,
                         public PanneauMoteur {
  public:
    explicit RolesEnregistres(const Clock& c) : clock(c) {}
    // One object plays every role, so what the engine does through any of them can be read from
    // the same fields.
    RolesMoteur roles() { return {*this, *this, *this, *this}; }

    const Clock& clock;
    std::string titre, horloge, phase, cycle, note, glyphe, libelle;
    double etendue = 1;
    std::vector<std::pair<std::string, bool>> alertes; // ended phase's id, catching up
    std::vector<Journalise> journal;
    std::vector<std::string> horloges;
    // At most one record is open at a time; this is empty before the first phase, during the wait
    // and once a record is closed or forgotten.
    std::optional<std::pair<std::string, double>> ouvert; // id and start of the open record
    int bilans = 0, halos = 0, recolorations = 0, panneaux = 0;
    bool eveille = false, verrou = false, visible = true;

    // AffichageMoteur
    void titre_fenetre(const std::string& t) override { titre = t; }
    void dessine_horloge(const std::string& t) override {
        horloge = t;
        horloges.push_back(t);
    }
    void texte_phase(const std::string& t) override { phase = t; }
    void texte_cycle(const std::string& t) override { cycle = t; }
    void arc(double e) override { etendue = e; }
    void note_longue(const std::string& t) override { note = t; }
    void set_bouton_principal(const std::string& g, const std::string& l) override {
        glyphe = g;
        libelle = l;
    }
    void verrou_durees(bool v) override { verrou = v; }
    void recolorer(Phase) override { ++recolorations; }
    bool fenetre_visible() const override { return visible; }
    void rafraichir_barre() override {}
    void rafraichir_flottant() override {}

    // JournalMoteur
    void note_phase(Phase p, double) override {
        // A wait drops an open record without keeping it, and a new phase replaces one, so
        // log_phase has to run first for the old record to reach the journal.
        if (p == Phase::attente)
            ouvert.reset();
        else
            ouvert = {id_phase(p), clock.now()};
    }
    void log_phase(bool terminee, bool sautee) override {
        if (!ouvert) return;
        auto [p, d] = *ouvert;
        // Cleared before the length test, so a record too short to keep is closed as well and a
        // second call does nothing.
        ouvert.reset();
        // The limit is strict: 2.9 s is dropped, exactly 3 s is kept.
        if (clock.now() - d < 3.0) return;
        journal.push_back({p, d, clock.now(), terminee, sautee});
    }
    void oublier_phase() override { ouvert.reset(); }
    void reculer_debut(double s) override {
        // Moving the start back lengthens the record: opened at 100 and moved by 60 it starts at
        // 40, so closing at 110 gives 70 s. Zero and negative values change nothing.
        if (ouvert && s > 0) ouvert->second -= s;
    }
    bool phase_ouverte() const override { return ouvert.has_value(); }

    // AlentoursMoteur
    void alert(Phase p, bool r) override { alertes.emplace_back(id_phase(p), r); }
    void set_awake(bool v) override { eveille = v; }
    void stop_glow() override { ++halos; }
    void bilan_du_jour() override { ++bilans; }

    // PanneauMoteur
    void maj_panneau_pause() override { ++panneaux; }
    bool panneau_visible() const override { return false; }
    void entete_panneau() override {}
    void bouton_passer_panneau() override {}
};

} // namespace veltora::test
