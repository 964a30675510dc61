// The statistics card of the "Suivi" tab: a period picker, four figures, the line naming the break
// that helps most, the chart of the last seven days and the journal export link.
#pragma once

#include "core/seams.h"
#include "themes/teintes.h"
#include "tracking/statistiques.h"
#include "window/reglages/carte_reglage.h"
#include "window/sur_export.h"

#include <QRectF>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

class IconeStat;
class LienTexte;

// Period keys and their tab labels, in order; "jour" at every start.
struct PeriodeStats {
    const char* cle;
    const char* libelle;
};
inline constexpr std::array<PeriodeStats, 3> PERIODES_STATS = {
    {{"jour", "Aujourd'hui"}, {"semaine", "Cette semaine"}, {"mois", "Ce mois"}}};

// "1h23" from one hour on, else "45 min".
std::string texte_travail(long long secondes);
std::string texte_minutes(long long minutes);
// The helpful line: the best break's title, with the average per active day for a week or month.
std::string ligne_pause_utile(const std::string& periode, const StatsPeriode& stats,
                              const std::string& meilleure);

// One day of the chart, in the canvas's coordinates.
struct BarreJour {
    double cx = 0;
    bool plate = true;   // no minutes: a flat line on the base
    QRectF barre;        // the bar, when not flat
    double rayon = 0;    // its corner radius
    double demi = 0;     // half-width, also of the flat line
    double y_valeur = 0; // centre of the value above the bar
    std::string valeur;  // "30 min", "1h05"
    std::string nom;     // weekday
    bool aujourdhui = false;
};
inline constexpr double BASE_BARRES = 78, HAUT_BARRES = 22, Y_JOURS = 91;
std::vector<BarreJour> disposer_semaine(const std::vector<JourTravail>& jours, double largeur);

// The chart canvas: 104 high, painted from the laid-out days.
class GraphiqueSemaine : public QWidget {
  public:
    static constexpr int HAUTEUR = 104;
    explicit GraphiqueSemaine(QWidget* parent);
    void afficher(std::vector<JourTravail> jours, const Palette& theme, const std::string& accent);
    const std::vector<BarreJour>& barres() const { return barres_; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    std::vector<JourTravail> jours_;
    std::vector<BarreJour> barres_;
    Palette theme_;
    std::string accent_;
};

class CarteStats : public CarteReglage {
  public:
    // `resumer` gives the journal's summary of now; `exporter` runs the export and says what the
    // link shows after it.
    CarteStats(QWidget* parent, const Palette& theme, Timers& timers,
               std::function<ResumeJournal()> resumer,
               std::function<std::optional<IssueExport>()> exporter);
    ~CarteStats() override;

    void choisir_periode(const std::string& cle);
    // Tabs, figures, the helpful line and the chart, from a fresh summary.
    void refresh_stats();
    void refresh_pause_utile();
    void refresh_semaine();
    void apply_theme(const TeintesFenetre& t) override;

    const std::string& periode() const { return stats_periode_active_; }
    QLabel* valeur(int i) const { return valeurs_[i]; }
    QLabel* ligne_utile() const { return pause_utile_; }
    QLabel* lien_export() const;
    GraphiqueSemaine* graphique() const { return graphique_; }

  private:
    void colorer_onglets();
    void sur_lien_export();

    Timers& timers_;
    std::function<ResumeJournal()> resumer_;
    std::function<std::optional<IssueExport>()> exporter_;
    std::string stats_periode_active_ = "jour";
    ResumeJournal resume_;
    Palette palette_;
    std::string accent_;
    std::array<QLabel*, 3> onglets_{};
    std::array<QLabel*, 4> valeurs_{}, legendes_{};
    std::array<IconeStat*, 4> icones_{};
    QLabel* titre_ = nullptr;
    GraphiqueSemaine* graphique_ = nullptr;
    LienTexte* export_ = nullptr;
    QLabel* pause_utile_ = nullptr;
    Timers::Id retour_ = 0;
};

} // namespace veltora
