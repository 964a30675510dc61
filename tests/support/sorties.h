// An engine output that remembers what it was asked to show and keeps a toy journal record.
#pragma once

#include "core/moteur.h"

#include <string>
#include <vector>

namespace veltora::test {

struct Journalise {
    std::string type;
    double debut, fin;
    bool terminee, sautee;
};

class SortiesEnregistrees : public SortiesMoteur {
public:
    explicit SortiesEnregistrees(const Clock& c) : clock(c) {}
    const Clock& clock;
    std::string titre, horloge, phase, cycle, note, glyphe, libelle;
    double etendue = 1;
    std::vector<std::pair<std::string, bool>> alertes;
    std::vector<Journalise> journal;
    std::vector<std::string> horloges;
    std::optional<std::pair<std::string, double>> ouvert;
    int bilans = 0, halos = 0;
    bool eveille = false, verrou = false, visible = true;

    void titre_fenetre(const std::string& t) override { titre = t; }
    void dessine_horloge(const std::string& t) override {
        horloge = t;
        horloges.push_back(t);
    }
    void libelle_phase(const std::string& t) override { phase = t; }
    void texte_cycle(const std::string& t) override { cycle = t; }
    void arc(double e) override { etendue = e; }
    void note_longue(const std::string& t) override { note = t; }
    void set_bouton_principal(const std::string& g, const std::string& l) override {
        glyphe = g;
        libelle = l;
    }
    bool fenetre_visible() const override { return visible; }
    void verrou_durees(bool v) override { verrou = v; }
    void garder_eveille(bool v) override { eveille = v; }
    void arreter_halo() override { ++halos; }
    void alerte(const std::string& p, bool r) override { alertes.emplace_back(p, r); }
    void bilan_du_jour() override { ++bilans; }
    void note_phase(const std::string& p) override { ouvert = {p, clock.now()}; }
    void log_phase(bool terminee, bool sautee) override {
        if (!ouvert) return;
        auto [p, d] = *ouvert;
        ouvert.reset();
        if (clock.now() - d < 3.0) return;
        journal.push_back({p, d, clock.now(), terminee, sautee});
    }
    void oublier_phase() override { ouvert.reset(); }
    void reculer_debut(double s) override {
        if (ouvert) ouvert->second -= s;
    }
    bool phase_ouverte() const override { return ouvert.has_value(); }
};

} // namespace veltora::test
