#include "window/panneau_pause.h"

#include "breaks/selection.h"
#include "controls/card.h"
#include "controls/case_etat.h"
#include "controls/image_arrondie.h"
#include "controls/pilule.h"
#include "controls/polices.h"
#include "core/formats.h"
#include "core/heure_locale.h"
#include "core/ressources.h"
#include "window/elements.h"
#include "window/geometrie.h"
#include "window/vue_accueil.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace veltora {

namespace {

constexpr int LARGEUR_CASE = (LARGEUR_CONTENU - 10) / 2;

QColor qc(const std::string& hex) {
    return QColor(QString::fromStdString(hex));
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A see-through row holding one element with its margins; the row is what shows and hides.
QWidget* rang(QWidget* parent, QWidget* element, QMargins marges, Qt::Alignment alignement = {}) {
    auto* r = new QWidget(parent);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(marges);
    h->setSpacing(0);
    element->setParent(r);
    // Labels fill the row up to their wrap width; fixed-size elements take the alignment.
    if (alignement) {
        h->addWidget(element, 1, alignement);
    } else {
        h->addWidget(element, 1);
        // A left-aligned text narrower than its row starts at the row's left edge.
        auto* l = qobject_cast<QLabel*>(element);
        if (l && (l->alignment() & Qt::AlignLeft)) h->addStretch(0);
    }
    return r;
}

// A wrapped text that asks for the height it takes at its wrap width. A plain label guesses a
// narrower width for a short text, and the window would keep a blank band for lines never drawn.
class TexteEnveloppe : public QLabel {
  public:
    using QLabel::QLabel;
    QSize sizeHint() const override {
        const int w = maximumWidth();
        if (w >= QWIDGETSIZE_MAX) return QLabel::sizeHint();
        return {w, heightForWidth(w)};
    }
    // The layout asks with the width of its column, which can be wider than the text's own
    // limit: the lines break at the limit, so the height is counted there too.
    int heightForWidth(int w) const override {
        return QLabel::heightForWidth(std::min(w, maximumWidth()));
    }
};

QLabel* texte(QWidget* parent, double taille, bool gras = false, bool italique = false,
              Qt::Alignment alignement = Qt::AlignLeft) {
    QLabel* l = new TexteEnveloppe(parent);
    l->setFont(police(FAMILLES_TEXTE(), taille, gras));
    if (italique) {
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
    }
    l->setWordWrap(true);
    l->setAlignment(alignement | Qt::AlignVCenter);
    return l;
}

QWidget* ligne_pilules(QWidget* parent, const std::vector<Pilule*>& pilules, QMargins marges,
                       Qt::Alignment alignement) {
    auto* r = new QWidget(parent);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(marges);
    h->setSpacing(8); // 4 px on each side of every pill
    if (alignement != Qt::AlignLeft) h->addStretch(1);
    for (Pilule* p : pilules) {
        p->setParent(r);
        h->addWidget(p);
    }
    h->addStretch(1);
    return r;
}

void montrer(QWidget* w, bool oui) {
    w->setVisible(oui);
}

} // namespace

std::string sous_titre_pause(const Pause& pause) {
    std::string cat = pause.category.value_or("");
    QString c = qs(cat).toLower();
    if (!c.isEmpty()) c[0] = c[0].toUpper();
    double d = std::isfinite(pause.duration) ? pause.duration : 60.0;
    int minutes = static_cast<int>(std::max(1.0, arrondi_pair(d / 60.0)));
    return c.toStdString() + " - environ " + std::to_string(minutes) + " min";
}

int largeur_jauge(int n) {
    return std::max(1, n * (LARGEUR_BARRETTE + ECART_BARRETTE) - ECART_BARRETTE);
}

int largeur_illustration(std::optional<int> hauteur_ecran) {
    return hauteur_ecran.value_or(900) >= HAUTEUR_ECRAN_CONFORTABLE ? LARGEUR_ILLUSTRATION
                                                                    : LARGEUR_ILLUSTRATION_ETROITE;
}

QImage preparer_illustration(const std::string& chemin, int cote, const std::string& fond,
                             double ratio) {
    QImage source(qs(chemin));
    if (source.isNull() || cote <= 0) return {};
    if (!std::isfinite(ratio) || ratio < 1) ratio = 1;
    const int pixels = std::min(int(std::lround(cote * std::min(ratio, 4.0))), 4 * cote);
    // Transparent parts take the card's colour, never black.
    QImage sortie(pixels, pixels, QImage::Format_RGB32);
    sortie.fill(qc(fond));
    {
        QPainter p(&sortie);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, pixels, pixels),
                    source.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    sortie.setDevicePixelRatio(double(pixels) / cote);
    return sortie;
}

Jauge::Jauge(QWidget* parent) : QWidget(parent) {
    setFixedSize(1, 3);
}

void Jauge::dessiner(int n, int index, const std::string& accent, const std::string& eteinte,
                     const std::string& fond) {
    n_ = n;
    index_ = index;
    accent_ = qc(accent);
    eteinte_ = qc(eteinte);
    fond_ = qc(fond);
    setFixedSize(largeur_jauge(n), 3);
    update();
}

void Jauge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), fond_);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < n_; ++i) {
        QPainterPath barre;
        barre.addRoundedRect(
            QRectF((LARGEUR_BARRETTE + ECART_BARRETTE) * i, 0, LARGEUR_BARRETTE, 3), 1.5, 1.5);
        p.fillPath(barre, i <= index_ ? accent_ : eteinte_);
    }
}

PanneauPause::PanneauPause(VueAccueil* accueil, EtatPause& etat, std::string ressources,
                           const Palette& theme)
    : QWidget(accueil), accueil_(accueil), etat_(etat), ressources_(std::move(ressources)) {
    teintes_.palette = theme;
    teintes_.accent = theme.text;
    pile_ = new QVBoxLayout(this);
    pile_->setContentsMargins(0, 0, 0, 0);
    pile_->setSpacing(0);
    construire_etats(theme);
    construire_carte(theme);
    construire_dessous(theme);
    etat_zone_->hide();
    carte_->hide();
    source_->parentWidget()->hide();
    conseil_zone_->hide();
    actions_->hide();
    hide();
}

void PanneauPause::construire_etats(const Palette& theme) {
    etat_zone_ = new QWidget(this);
    auto* v = new QVBoxLayout(etat_zone_);
    v->setContentsMargins(0, 2, 0, 0);
    v->setSpacing(0);
    etat_titre_ = texte(etat_zone_, 22, true, false, Qt::AlignHCenter);
    etat_titre_->setText(QStringLiteral("Qu'est-ce qui fatigue ?"));
    etat_titre_->setContentsMargins(0, 2, 0, 4);
    etat_sous_titre_ = texte(etat_zone_, 13, false, false, Qt::AlignHCenter);
    etat_sous_titre_->setText(QStringLiteral("Un choix, et la pause s'adapte."));
    etat_sous_titre_->setContentsMargins(0, 0, 0, 16);
    // The card's text width, until the first break sets the one it really has.
    etat_sous_titre_->setMaximumWidth(std::max(260, LARGEUR_CONTENU - 44));
    v->addWidget(etat_titre_);
    // Held at the text width: centred as a block, or its centred lines would lean left.
    v->addWidget(etat_sous_titre_, 0, Qt::AlignHCenter);
    auto* grille = new QGridLayout;
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(10);
    const auto& etats = ETATS();
    for (std::size_t i = 0; i < etats.size(); ++i) {
        auto* c = new CaseEtat(
            etat_zone_, etats[i].cle, etats[i].libelle, etats[i].icone,
            [this](const std::string& cle) { etat_.choisir_etat(cle); }, theme, LARGEUR_CASE);
        c->setFixedSize(LARGEUR_CASE, CaseEtat::HAUTEUR);
        cases_.push_back(c);
        grille->addWidget(c, int(i / 2), int(i % 2));
    }
    v->addLayout(grille);
    v->addSpacing(10); // the last row's space below it
    pile_->addWidget(etat_zone_);
}

void PanneauPause::construire_carte(const Palette& theme) {
    carte_ = new Card(this, theme);
    QWidget* c = carte_->contenu();
    QVBoxLayout* l = carte_->lignes();

    illustration_ = new ImageArrondie(c, theme.card);
    cadre_image_ = rang(c, illustration_, {14, 14, 14, 0}, Qt::AlignHCenter);
    l->addWidget(cadre_image_);

    titre_ = texte(c, 15, true, false, Qt::AlignHCenter);
    l->addWidget(rang(c, titre_, {20, 14, 20, 0}));
    sous_titre_ = texte(c, 10, false, false, Qt::AlignHCenter);
    l->addWidget(rang(c, sous_titre_, {20, 4, 20, 0}));

    zone_etape_ = new QWidget(c);
    auto* ve = new QVBoxLayout(zone_etape_);
    ve->setContentsMargins(20, 14, 20, 0);
    ve->setSpacing(0);
    auto* ligne = new QWidget(zone_etape_);
    auto* h = new QHBoxLayout(ligne);
    h->setContentsMargins(0, 0, 0, 10);
    h->setSpacing(0);
    position_ = etiquette(ligne, QString(), 10, true);
    jauge_ = new Jauge(ligne);
    h->addStretch(1);
    h->addWidget(position_, 0, Qt::AlignVCenter);
    h->addSpacing(9);
    h->addWidget(jauge_, 0, Qt::AlignVCenter);
    h->addStretch(1);
    texte_etape_ = texte(zone_etape_, 16, false, false, Qt::AlignHCenter);
    ve->addWidget(ligne);
    ve->addWidget(texte_etape_);
    l->addWidget(zone_etape_);

    securite_ = texte(c, 10);
    l->addWidget(rang(c, securite_, {20, 8, 20, 0}));
    autrement_ = texte(c, 10);
    l->addWidget(rang(c, autrement_, {20, 8, 20, 0}));
    citation_ = texte(c, 11, false, true, Qt::AlignHCenter);
    l->addWidget(rang(c, citation_, {20, 10, 20, 0}));

    precedent_ = new Pilule(
        c, "Étape précédente", [this] { etape_precedente(); }, theme, "neutre");
    suivant_ = new Pilule(
        c, "Suivant", [this] { etape_suivante(); }, theme, "accent");
    navigation_ = ligne_pilules(c, {precedent_, suivant_}, {16, 14, 16, 20}, Qt::AlignHCenter);
    l->addWidget(navigation_);

    ressenti_ = new QWidget(c);
    auto* vr = new QVBoxLayout(ressenti_);
    vr->setContentsMargins(14, 12, 14, 12);
    vr->setSpacing(0);
    ressenti_titre_ = etiquette(ressenti_, QStringLiteral("Comment te sens-tu ?"), 11, true);
    ressenti_titre_->setContentsMargins(0, 0, 0, 6);
    vr->addWidget(ressenti_titre_, 0, Qt::AlignHCenter);
    const std::pair<const char*, const char*> reponses[] = {
        {"Mieux", "mieux"}, {"Pareil", "pareil"}, {"Moins bien", "moins_bien"}};
    for (auto [libelle, cle] : reponses)
        reponses_.push_back(new Pilule(
            ressenti_, libelle, [this, cle = std::string(cle)] { etat_.noter_ressenti(cle); },
            theme, "neutre"));
    vr->addWidget(ligne_pilules(ressenti_, reponses_, {0, 0, 0, 0}, Qt::AlignHCenter));
    l->addWidget(ressenti_);
    ressenti_->hide();
    pile_->addWidget(carte_);
}

void PanneauPause::construire_dessous(const Palette& theme) {
    source_ = texte(this, 11);
    QWidget* r = rang(this, source_, {0, 14, 0, 0});
    r->setAutoFillBackground(true);
    pile_->addWidget(r);

    conseil_zone_ = new QWidget(this);
    conseil_zone_->setAutoFillBackground(true);
    auto* v = new QVBoxLayout(conseil_zone_);
    v->setContentsMargins(0, 10, 0, 0);
    v->setSpacing(2);
    conseil_titre_ = texte(conseil_zone_, 11, true);
    conseil_texte_ = texte(conseil_zone_, 10);
    conseil_geste_ = texte(conseil_zone_, 10, false, true);
    v->addWidget(conseil_titre_);
    v->addWidget(conseil_texte_);
    v->addWidget(conseil_geste_);
    pile_->addWidget(conseil_zone_);

    terminer_ = new Pilule(
        this, "Terminer", [this] { etat_.pause_terminee(); }, theme, "accent");
    reporter_ = new Pilule(
        this, "Plus tard", [this] { etat_.reporter_pause(); }, theme, "neutre");
    passer_ = new Pilule(
        this, "Passer", [this] { etat_.pause_passee(); }, theme, "neutre");
    autre_ = new Pilule(
        this, "Une autre", [this] { etat_.pause_suivante(); }, theme, "neutre");
    actions_ =
        ligne_pilules(this, {terminer_, reporter_, passer_, autre_}, {0, 16, 0, 0}, Qt::AlignLeft);
    actions_->setAutoFillBackground(true);
    pile_->addWidget(actions_);
}

std::vector<QLabel*> PanneauPause::labels_largeur() const {
    // The tip's lines too: under the card they read as one column with its text.
    return {citation_, securite_,   source_,        autrement_,     texte_etape_,  etat_sous_titre_,
            titre_,    sous_titre_, conseil_titre_, conseil_texte_, conseil_geste_};
}

void PanneauPause::largeur_conseil(int w) {
    for (QLabel* l : {conseil_titre_, conseil_texte_, conseil_geste_})
        l->setMaximumWidth(w);
}

int PanneauPause::largeur_texte_pause() const {
    int w = carte_->width();
    if (w < 100) w = std::max(360, window()->width() - 48); // not laid out yet
    return std::max(260, w - 44);
}

void PanneauPause::ajuster_largeur_texte_pause() {
    int w = largeur_texte_pause();
    bool change = false;
    for (QLabel* l : labels_largeur())
        if (l->maximumWidth() != w) {
            l->setMaximumWidth(w);
            change = true;
        }
    // A narrower width can take one more line: the window grows to show it.
    if (change && ajuster_hauteur) ajuster_hauteur();
}

bool PanneauPause::ressenti_visible() const {
    return !ressenti_->isHidden();
}

bool PanneauPause::question_visible() const {
    return !etat_zone_->isHidden();
}

void PanneauPause::ouvrir_panneau() {
    if (visible_) return;
    accueil_->colonnes()->hide();
    // The note under the columns goes with them.
    note_cachee_ = accueil_->note()->isHidden();
    accueil_->note()->hide();
    if (!question_visible()) carte_->show();
    show();
    visible_ = true;
    if (maj_entete) maj_entete();
    if (forcer_repeinture) forcer_repeinture();
    if (show_main) show_main();
}

void PanneauPause::montrer_etats() {
    carte_->hide();
    source_->parentWidget()->hide();
    conseil_zone_->hide();
    actions_->hide();
    etat_zone_->show();
    for (CaseEtat* c : cases_)
        c->marquer(false);
    if (ajuster_hauteur) ajuster_hauteur();
}

void PanneauPause::etat_repondu(const std::string& cle) {
    for (CaseEtat* c : cases_)
        c->marquer(c->cle() == cle, teintes_.accent);
    etat_zone_->hide();
    carte_->show();
}

void PanneauPause::montrer_pause(const Pause& pause, const std::optional<Conseil>& conseil) {
    ajuster_largeur_texte_pause();
    titre_->setText(qs(pause.title));
    sous_titre_->setText(qs(sous_titre_pause(pause)));
    securite_->setText(pause.securite.empty() ? QString() : qs("A savoir : " + pause.securite));
    autrement_->setText(pause.autrement.empty() ? QString() : qs("Autrement : " + pause.autrement));
    source_->setText(pause.source.empty() ? QString() : qs("Exercice issu de : " + pause.source));
    if (conseil) {
        conseil_titre_->setText(qs("Au passage : " + conseil->title));
        conseil_texte_->setText(qs(conseil->texte));
        conseil_geste_->setText(qs(conseil->geste));
    }
    conseil_zone_->layout()->setContentsMargins(0, 10, 0, 0);

    ressenti_->hide();
    montrer_illustration(pause);
    montrer(zone_etape_, true);
    montrer(securite_->parentWidget(), !pause.securite.empty());
    montrer(autrement_->parentWidget(), !pause.autrement.empty());
    montrer(navigation_, true);
    montrer(source_->parentWidget(), !pause.source.empty());
    montrer(conseil_zone_, conseil.has_value());
    montrer(actions_, true);
    if (!question_visible()) carte_->show();

    index_ = 0;
    peindre_etape();
    if (plus_tard) plus_tard([this] { ajuster_largeur_texte_pause(); });
    if (ajuster_hauteur) ajuster_hauteur();
    maj_bouton_passer();
}

void PanneauPause::peindre_etape() {
    const Pause* p = etat_.pause_courante;
    const std::vector<std::string> aucune;
    const auto& etapes = p ? p->steps : aucune;
    citation_->parentWidget()->hide();
    if (etapes.empty()) {
        zone_etape_->hide();
        navigation_->hide();
        if (ajuster_hauteur) ajuster_hauteur();
        return;
    }
    int n = int(etapes.size());
    index_ = std::clamp(index_, 0, n - 1);
    position_->setText(QStringLiteral("Étape %1 sur %2").arg(index_ + 1).arg(n));
    texte_etape_->setText(qs(etapes[std::size_t(index_)]));
    const Palette& pal = teintes_.palette;
    jauge_->dessiner(n, index_, teintes_.accent, pal.separator, pal.card);
    precedent_->set_ton(index_ == 0 ? "discret" : "neutre");
    bool derniere = index_ == n - 1;
    suivant_->set_texte(derniere ? "C'est fait" : "Suivant");
    if (derniere && !p->quote.empty()) {
        citation_->setText(qs(p->quote));
        citation_->parentWidget()->show();
    }
    if (ajuster_hauteur) ajuster_hauteur();
}

void PanneauPause::etape_suivante() {
    const Pause* p = etat_.pause_courante;
    int n = p ? int(p->steps.size()) : 0;
    if (index_ + 1 < n) {
        ++index_;
        peindre_etape();
        return;
    }
    if (etat_.demander_etat()) {
        etat_.montrer_etats();
    } else if (const Pause* autre = etat_.choisir_pause()) {
        etat_.afficher_pause(*autre);
    }
}

void PanneauPause::etape_precedente() {
    if (index_ > 0) {
        --index_;
        peindre_etape();
    } else if (etat_.demander_etat()) {
        etat_.montrer_etats();
    }
}

void PanneauPause::montrer_ressenti() {
    navigation_->hide();
    actions_->hide();
    zone_etape_->hide();
    securite_->parentWidget()->hide();
    if (!conseil_zone_->isHidden()) {
        conseil_zone_->layout()->setContentsMargins(14, 10, 14, 0);
        largeur_conseil(std::min(largeur_texte_pause(), LARGEUR_CONTENU - 28));
    }
    ressenti_->show();
    if (ajuster_hauteur) ajuster_hauteur();
}

void PanneauPause::fermer_panneau_pause() {
    if (!visible_) return;
    carte_->hide();
    etat_zone_->hide();
    source_->parentWidget()->hide();
    conseil_zone_->hide();
    actions_->hide();
    ressenti_->hide();
    hide();
    accueil_->colonnes()->show();
    if (masquer_reglages)
        masquer_reglages();
    else if (!note_cachee_)
        accueil_->note()->show();
    visible_ = false;
    if (maj_entete) maj_entete();
    if (forcer_repeinture) forcer_repeinture();
}

void PanneauPause::montrer_illustration(const Pause& pause) {
    std::optional<std::string> chemin;
    if (pause.id) chemin = chemin_illustration(ressources_, *pause.id);
    QImage image;
    if (chemin) {
        int cote = largeur_illustration(hauteur_ecran ? hauteur_ecran() : std::nullopt);
        image = preparer_illustration(*chemin, cote, teintes_.palette.card, devicePixelRatioF());
    }
    if (image.isNull()) {
        chemin_image_.clear();
        illustration_->montrer(QPixmap());
        cadre_image_->hide();
        return;
    }
    chemin_image_ = *chemin;
    illustration_->montrer(QPixmap::fromImage(image));
    cadre_image_->show();
}

void PanneauPause::maj_bouton_passer() {
    int reste = etat_.strict_restant();
    if (reste > 0) {
        passer_->set_texte("Passer dans " + std::to_string(reste) + " s");
        passer_->set_ton("discret");
    } else {
        passer_->set_texte("Passer");
        passer_->set_ton("neutre");
    }
}

void PanneauPause::apply_theme(const TeintesFenetre& t) {
    teintes_ = t;
    const Palette& p = t.palette;
    encrer(etat_titre_, p.text, p.bg);
    encrer(etat_sous_titre_, p.muted, p.bg);
    for (CaseEtat* c : cases_) {
        c->apply_theme(p, std::nullopt, p.bg);
        if (c->choisie()) c->marquer(true, t.accent);
    }
    carte_->apply_theme(p, std::nullopt, p.bg);
    illustration_->apply_fond(p.card);
    encrer(titre_, p.text, p.card);
    encrer(sous_titre_, p.muted, p.card);
    encrer(position_, t.accent, p.card);
    encrer(texte_etape_, p.text, p.card);
    auto dej = t.phases.find("dej");
    encrer(securite_, dej == t.phases.end() ? p.muted : dej->second, p.card);
    encrer(autrement_, p.text, p.card);
    encrer(citation_, t.accent, p.card);
    encrer(ressenti_titre_, p.text, p.card);
    encrer(source_->parentWidget(), p.muted, p.card);
    encrer(source_, p.muted, p.card);
    encrer(conseil_zone_, p.text, p.card);
    encrer(conseil_titre_, p.text, p.card);
    encrer(conseil_texte_, p.muted, p.card);
    encrer(conseil_geste_, p.muted, p.card);
    encrer(actions_, p.text, p.card);
    for (Pilule* pl : {precedent_, suivant_})
        pl->apply_theme(p, t.accent, p.card);
    for (Pilule* pl : reponses_)
        pl->apply_theme(p, t.accent, p.card);
    for (Pilule* pl : {terminer_, reporter_, passer_, autre_})
        pl->apply_theme(p, t.accent, p.card);
    if (etat_.pause_courante && !zone_etape_->isHidden()) peindre_etape();
    // The picture's transparent parts follow the card colour.
    if (!chemin_image_.empty()) {
        const int cote = int(std::lround(illustration_->image().deviceIndependentSize().width()));
        QImage image = preparer_illustration(chemin_image_, cote, p.card, devicePixelRatioF());
        if (!image.isNull()) illustration_->montrer(QPixmap::fromImage(image));
    }
    if (visible_) maj_bouton_passer();
}

} // namespace veltora
