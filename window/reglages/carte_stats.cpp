#include "window/reglages/carte_stats.h"

#include "controls/formes.h"
#include "controls/icone_stat.h"
#include "controls/polices.h"
#include "window/elements.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>

namespace veltora {

namespace {

constexpr int MARGE = 14;

struct Figure {
    const char* legende;
    const char* icone;
};
constexpr std::array<Figure, 4> FIGURES = {
    {{"Sessions", "sessions"}, {"Travail", "temps"}, {"Pauses", "pause"}, {"Passees", "passee"}}};

std::string format_hm(long long h, long long m) {
    char b[48];
    std::snprintf(b, sizeof b, "%lldh%02lld", h, m);
    return b;
}

// A row of the card with side margins, on which children are laid out.
QWidget* rangee(QWidget* parent, QBoxLayout*& l, int haut, int bas) {
    auto* w = new QWidget(parent);
    l = new QHBoxLayout(w);
    l->setContentsMargins(MARGE, haut, MARGE, bas);
    l->setSpacing(0);
    return w;
}

void teinter(QWidget* w, const std::string& encre, const std::string& fond) {
    encrer(w, encre, fond);
}

} // namespace

std::string texte_travail(long long secondes) {
    secondes = std::max(0LL, secondes);
    long long h = secondes / 3600, m = (secondes % 3600) / 60;
    if (h >= 1) return format_hm(h, m);
    return std::to_string(m) + " min";
}

std::string texte_minutes(long long minutes) {
    return texte_travail(minutes * 60);
}

std::string ligne_pause_utile(const std::string& periode, const StatsPeriode& stats,
                              const std::string& meilleure) {
    std::string base =
        meilleure.empty() ? std::string() : "Ce qui te fait le plus de bien : " + meilleure;
    if (periode == "jour" || stats.jours_actifs <= 1) return base;
    long long moyenne = std::max(0LL, stats.travail_s) / stats.jours_actifs / 60;
    char b[128];
    std::snprintf(b, sizeof b, "%lld jours travailles, %s par jour en moyenne", stats.jours_actifs,
                  format_hm(moyenne / 60, moyenne % 60).c_str());
    std::string t = b;
    if (!base.empty()) t += " - " + base;
    return t;
}

std::vector<BarreJour> disposer_semaine(const std::vector<JourTravail>& jours, double largeur) {
    std::vector<BarreJour> r;
    long long plus = 0;
    for (const auto& j : jours)
        plus = std::max(plus, j.minutes);
    const double fente = largeur / 7.0;
    const double demi = std::min(22.0, 0.42 * fente);
    const double hauteur_max = BASE_BARRES - HAUT_BARRES;
    for (std::size_t i = 0; i < jours.size(); ++i) {
        BarreJour b;
        b.cx = (static_cast<double>(i) + 0.5) * fente;
        b.demi = demi;
        b.nom = jours[i].nom;
        b.aujourdhui = jours[i].aujourdhui;
        if (jours[i].minutes > 0 && plus > 0) {
            double h = std::max(4.0, hauteur_max * static_cast<double>(jours[i].minutes) /
                                         static_cast<double>(plus));
            b.plate = false;
            b.barre = QRectF(b.cx - demi, BASE_BARRES - h, 2 * demi, h);
            b.rayon = std::min(5.0, demi);
            b.y_valeur = std::max(9.0, BASE_BARRES - h - 9);
            b.valeur = texte_minutes(jours[i].minutes);
        }
        r.push_back(std::move(b));
    }
    return r;
}

GraphiqueSemaine::GraphiqueSemaine(QWidget* parent) : QWidget(parent) {
    setFixedHeight(HAUTEUR);
    setMinimumWidth(240);
}

void GraphiqueSemaine::afficher(std::vector<JourTravail> jours, const Palette& theme,
                                const std::string& accent) {
    jours_ = std::move(jours);
    theme_ = theme;
    accent_ = accent;
    barres_ = disposer_semaine(jours_, std::max(width(), 240));
    update();
}

void GraphiqueSemaine::resizeEvent(QResizeEvent*) {
    barres_ = disposer_semaine(jours_, std::max(width(), 240));
}

void GraphiqueSemaine::paintEvent(QPaintEvent*) {
    if (theme_.card.empty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), qcouleur(theme_.card));
    const QColor du_jour = qcouleur(accent_);
    const QColor autres = qcouleur(melange_hex(accent_, theme_.card, 0.45));
    const QFont chiffres = police(FAMILLES_CHIFFRES(), 9);
    const QFont noms = police(FAMILLES_TEXTE(), 9);
    for (const BarreJour& b : barres_) {
        if (b.plate) {
            p.setPen(QPen(qcouleur(theme_.elevated), 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(QPointF(b.cx - b.demi, BASE_BARRES), QPointF(b.cx + b.demi, BASE_BARRES));
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(b.aujourdhui ? du_jour : autres);
            p.drawRoundedRect(b.barre, b.rayon, b.rayon);
            dessiner_texte(p, QPointF(b.cx, b.y_valeur), QString::fromStdString(b.valeur), chiffres,
                           qcouleur(theme_.muted));
        }
        dessiner_texte(p, QPointF(b.cx, Y_JOURS), QString::fromStdString(b.nom), noms,
                       qcouleur(b.aujourdhui ? theme_.text : theme_.muted));
    }
}

CarteStats::CarteStats(QWidget* parent, const Palette& theme, Timers& timers,
                       std::function<ResumeJournal()> resumer,
                       std::function<std::optional<IssueExport>()> exporter)
    : CarteReglage(parent, theme), timers_(timers), resumer_(std::move(resumer)),
      exporter_(std::move(exporter)), palette_(theme), accent_(theme.text) {
    QWidget* c = contenu();
    QBoxLayout* l = nullptr;

    // Tabs: labels with 14 px of padding on each side and 8 above and below.
    QWidget* r = rangee(c, l, 12, 0);
    l->setSpacing(6);
    for (std::size_t i = 0; i < PERIODES_STATS.size(); ++i) {
        const std::string cle = PERIODES_STATS[i].cle;
        auto* o = new LienTexte(r, QString::fromUtf8(PERIODES_STATS[i].libelle), 11,
                                [this, cle] { choisir_periode(cle); });
        o->setFont(police(FAMILLES_TEXTE(), 11, true));
        o->setContentsMargins(14, 8, 14, 8);
        o->setAutoFillBackground(true);
        o->setAccessibleName(QString::fromUtf8(PERIODES_STATS[i].libelle));
        onglets_[i] = o;
        l->addWidget(o);
    }
    l->addStretch(1);
    ajouter_rangee(r);

    // Four equal columns, 10 apart.
    auto* fig = new QWidget(c);
    auto* g = new QGridLayout(fig);
    g->setContentsMargins(MARGE, 10, MARGE, 10);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(0);
    for (int i = 0; i < 4; ++i) {
        auto* cellule = new QWidget(fig);
        auto* v = new QVBoxLayout(cellule);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        icones_[i] = new IconeStat(cellule, FIGURES[i].icone, theme);
        icones_[i]->setFixedSize(22, 22);
        v->addWidget(icones_[i]);
        v->addSpacing(4);
        valeurs_[i] = new QLabel("0", cellule);
        valeurs_[i]->setFont(police(FAMILLES_CHIFFRES(), 17, true));
        legendes_[i] = etiquette(cellule, QString::fromUtf8(FIGURES[i].legende), 10);
        v->addWidget(valeurs_[i]);
        v->addWidget(legendes_[i]);
        g->addWidget(cellule, 0, i, Qt::AlignTop);
        g->setColumnStretch(i, 1);
        suivre_fond(cellule);
    }
    ajouter_rangee(fig);

    r = rangee(c, l, 10, 4);
    titre_ = etiquette(r, "Les sept derniers jours", 11);
    l->addWidget(titre_);
    ajouter_rangee(r);

    r = rangee(c, l, 0, 6);
    graphique_ = new GraphiqueSemaine(r);
    l->addWidget(graphique_);
    ajouter_rangee(r);

    r = rangee(c, l, 0, 12);
    export_ = new LienTexte(r, EXPORT_LIEN, 11, [this] { sur_lien_export(); });
    export_->setCursor(Qt::ArrowCursor);
    l->addWidget(export_);
    l->addStretch(1);
    ajouter_rangee(r);

    r = rangee(c, l, 0, 10);
    pause_utile_ = etiquette(r, QString(), 10);
    pause_utile_->setWordWrap(true);
    pause_utile_->setFixedWidth(300);
    l->addWidget(pause_utile_);
    l->addStretch(1);
    ajouter_rangee(r);
    pause_utile_->setVisible(false);
}

CarteStats::~CarteStats() {
    if (retour_) timers_.cancel(retour_);
}

QLabel* CarteStats::lien_export() const {
    return export_;
}

void CarteStats::choisir_periode(const std::string& cle) {
    stats_periode_active_ = cle;
    refresh_stats();
}

static const StatsPeriode& periode_de(const ResumeJournal& r, const std::string& cle) {
    return cle == "jour" ? r.jour : cle == "semaine" ? r.semaine : r.mois;
}

void CarteStats::refresh_stats() {
    if (resumer_) resume_ = resumer_();
    const StatsPeriode& s = periode_de(resume_, stats_periode_active_);
    colorer_onglets();
    const std::array<std::string, 4> textes = {
        std::to_string(s.sessions), texte_travail(s.travail_s), std::to_string(s.pauses_prises),
        std::to_string(s.pauses_sautees)};
    for (int i = 0; i < 4; ++i) {
        QString t = QString::fromStdString(textes[i]);
        if (valeurs_[i]->text() != t) valeurs_[i]->setText(t);
    }
    refresh_pause_utile();
    refresh_semaine();
}

void CarteStats::refresh_pause_utile() {
    std::string meilleure =
        resume_.pauses_utiles.empty() ? std::string() : resume_.pauses_utiles.front().first;
    QString t = QString::fromStdString(ligne_pause_utile(
        stats_periode_active_, periode_de(resume_, stats_periode_active_), meilleure));
    if (pause_utile_->text() == t && pause_utile_->isVisibleTo(this) == !t.isEmpty()) return;
    pause_utile_->setText(t);
    pause_utile_->setVisible(!t.isEmpty());
}

void CarteStats::refresh_semaine() {
    graphique_->afficher(resume_.sept_jours, palette_, accent_);
}

void CarteStats::colorer_onglets() {
    for (std::size_t i = 0; i < onglets_.size(); ++i) {
        bool choisi = PERIODES_STATS[i].cle == stats_periode_active_;
        if (choisi)
            teinter(onglets_[i], encre_sur(accent_), accent_);
        else
            teinter(onglets_[i], palette_.muted, palette_.elevated);
    }
}

void CarteStats::apply_theme(const TeintesFenetre& t) {
    palette_ = t.palette;
    accent_ = t.accent;
    teindre_fond(t.palette);
    for (int i = 0; i < 4; ++i) {
        icones_[i]->apply_theme(t.palette);
        teinter(valeurs_[i], t.palette.text, t.palette.card);
        teinter(legendes_[i], t.palette.muted, t.palette.card);
    }
    teinter(titre_, t.palette.text, t.palette.card);
    teinter(export_, t.accent, t.palette.card);
    teinter(pause_utile_, t.palette.muted, t.palette.card);
    colorer_onglets();
    refresh_semaine();
}

void CarteStats::sur_lien_export() {
    if (!exporter_) return;
    std::optional<IssueExport> issue = exporter_();
    if (!issue) return;
    export_->setText(issue->texte);
    if (retour_) timers_.cancel(retour_);
    retour_ = 0;
    if (issue->reussi)
        retour_ = timers_.arm(EXPORT_RETOUR_MS, [this] {
            retour_ = 0;
            export_->setText(EXPORT_LIEN);
        });
}

} // namespace veltora
