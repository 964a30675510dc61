/*
 * Shows one exercise as a card: picture, titles, steps with a gauge, notes, navigation and a
 * closing question on how the user feels. montrer_pause fills the card and ends by painting the
 * first step; peindre_etape then repaints for each step, and montrer_ressenti trades the steps for
 * the answers. The pills only call the callbacks they were given, so the current step is held by
 * the caller and passed in. The theme's colours and the picture's path are kept, so that a theme
 * change can prepare the picture again.
 */
#include "window/pause/carte_exercice.h"

#include "controls/image_arrondie.h"
#include "controls/pilule.h"
#include "core/formats.h"
#include "core/heure_locale.h"
#include "window/elements.h"
#include "window/pause/elements_pause.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace veltora {

namespace {

QColor qc(const std::string& hex) {
    return QColor(QString::fromStdString(hex));
}

} // namespace

std::string sous_titre_pause(const Pause& pause) {
    std::string cat = pause.category.value_or("");
    QString c = qs(cat).toLower();
    // An empty category has no first letter to raise.
    if (!c.isEmpty()) c[0] = c[0].toUpper();
    double d = std::isfinite(pause.duration) ? pause.duration : 60.0;
    // Shows at least one minute: 20 s rounds to 0 and becomes 1, while 190 s gives 3. A duration
    // that is not finite counts as 60 s.
    int minutes = static_cast<int>(std::max(1.0, arrondi_pair(d / 60.0)));
    return c.toStdString() + " - environ " + std::to_string(minutes) + " min";
}

// n bars have n - 1 gaps, hence the one gap taken off: three bars need three widths and two gaps.
// The floor of 1 keeps a valid width when n is 0.
int largeur_jauge(int n) {
    return std::max(1, n * (LARGEUR_BARRETTE + ECART_BARRETTE) - ECART_BARRETTE);
}

// An unknown screen height counts as 900; a height exactly at the threshold gets the large
// picture.
int largeur_illustration(std::optional<int> hauteur_ecran) {
    return hauteur_ecran.value_or(900) >= HAUTEUR_ECRAN_CONFORTABLE ? LARGEUR_ILLUSTRATION
                                                                    : LARGEUR_ILLUSTRATION_ETROITE;
}

// Returns a square picture with a logical side of `cote`, rendered at the screen's pixel density.
// A null image means that the file could not be read or that the side is not positive.
QImage preparer_illustration(const std::string& chemin, int cote, const std::string& fond,
                             double ratio) {
    QImage source(qs(chemin));
    if (source.isNull() || cote <= 0) return {};
    if (!std::isfinite(ratio) || ratio < 1) ratio = 1;
    // Density is held between 1 and 4: a side of 300 gives 600 pixels at ratio 2, and 1200 at
    // ratio 5.
    const int pixels = std::min(int(std::lround(cote * std::min(ratio, 4.0))), 4 * cote);
    // Transparent parts take the card's colour, never black.
    QImage sortie(pixels, pixels, QImage::Format_RGB32);
    sortie.fill(qc(fond));
    {
        // The inner block ends the painter before the image is tagged with its density and
        // returned.
        QPainter p(&sortie);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, pixels, pixels),
                    source.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Derived from the rounded pixel count rather than from `ratio`: a side of 101 at 1.25 gives
    // 126 pixels, and 126 / 101 keeps the logical side at 101.
    sortie.setDevicePixelRatio(double(pixels) / cote);
    return sortie;
}

Jauge::Jauge(QWidget* parent) : QWidget(parent) {
    setFixedSize(1, 3);
}

// Stores the colours as well as the position, because painting happens later in paintEvent. A
// theme change therefore shows only after another call.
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
        // The current step counts as lit: index 1 of 4 lights the first two bars.
        p.fillPath(barre, i <= index_ ? accent_ : eteinte_);
    }
}

// Adds the sections from top to bottom, in the order they appear on the card. Most texts sit in a
// row of their own, and hiding that row removes its margins too.
CarteExercice::CarteExercice(QWidget* parent, const Palette& theme, Actions a)
    : Card(parent, theme) {
    teintes_.palette = theme;
    teintes_.accent = theme.text;
    QWidget* c = contenu();
    QVBoxLayout* l = lignes();

    illustration_ = new ImageArrondie(c, theme.card);
    cadre_image_ = rang_pause(c, illustration_, {14, 14, 14, 0}, Qt::AlignHCenter);
    l->addWidget(cadre_image_);

    titre_ = texte_pause(c, 15, true, false, Qt::AlignHCenter);
    l->addWidget(rang_pause(c, titre_, {20, 14, 20, 0}));
    sous_titre_ = texte_pause(c, 10, false, false, Qt::AlignHCenter);
    l->addWidget(rang_pause(c, sous_titre_, {20, 4, 20, 0}));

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
    texte_etape_ = texte_pause(zone_etape_, 16, false, false, Qt::AlignHCenter);
    ve->addWidget(ligne);
    ve->addWidget(texte_etape_);
    l->addWidget(zone_etape_);

    securite_ = texte_pause(c, 10);
    l->addWidget(rang_pause(c, securite_, {20, 8, 20, 0}));
    autrement_ = texte_pause(c, 10);
    l->addWidget(rang_pause(c, autrement_, {20, 8, 20, 0}));
    citation_ = texte_pause(c, 11, false, true, Qt::AlignHCenter);
    l->addWidget(rang_pause(c, citation_, {20, 10, 20, 0}));

    precedent_ = new Pilule(c, "Étape précédente", std::move(a.precedente), theme, "neutre");
    suivant_ = new Pilule(c, "Suivant", std::move(a.suivante), theme, "accent");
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
    // Each pill takes its own copy of the callback and of its key. The same function serves all
    // the answers, so moving it into the first pill would leave nothing for the next ones.
    for (auto [libelle, cle] : reponses)
        reponses_.push_back(new Pilule(
            ressenti_, libelle, [f = a.ressenti, cle = std::string(cle)] { f(cle); }, theme,
            "neutre"));
    vr->addWidget(ligne_pilules(ressenti_, reponses_, {0, 0, 0, 0}, Qt::AlignHCenter));
    l->addWidget(ressenti_);
    ressenti_->hide();
}

// Paints one step, and is also used to repaint the same step after a theme change. A null break
// and one without steps take the same path: the step zone and the navigation are hidden.
void CarteExercice::peindre_etape(const Pause* p, int etape) {
    const std::vector<std::string> aucune;
    const auto& etapes = p ? p->steps : aucune;
    // Hidden first, since the quote belongs to the last step and must go when the user steps back.
    citation_->parentWidget()->hide();
    if (etapes.empty()) {
        zone_etape_->hide();
        navigation_->hide();
        if (ajuster_hauteur) ajuster_hauteur();
        return;
    }
    int n = int(etapes.size());
    // An index out of range is brought to the nearest step: 7 in a list of 4 shows "Étape 4 sur 4"
    // with the whole gauge lit.
    const int index = std::clamp(etape, 0, n - 1);
    position_->setText(QStringLiteral("Étape %1 sur %2").arg(index + 1).arg(n));
    texte_etape_->setText(qs(etapes[std::size_t(index)]));
    const Palette& pal = teintes_.palette;
    jauge_->dessiner(n, index, teintes_.accent, pal.separator, pal.card);
    precedent_->set_ton(index == 0 ? "discret" : "neutre");
    bool derniere = index == n - 1;
    suivant_->set_texte(derniere ? "C'est fait" : "Suivant");
    // Reading p is valid here: a null break has no steps and has already returned above.
    if (derniere && !p->quote.empty()) {
        citation_->setText(qs(p->quote));
        citation_->parentWidget()->show();
    }
    if (ajuster_hauteur) ajuster_hauteur();
}

void CarteExercice::montrer_illustration(const std::optional<std::string>& chemin, int cote) {
    QImage image;
    if (chemin) {
        image = preparer_illustration(*chemin, cote, teintes_.palette.card, devicePixelRatioF());
    }
    if (image.isNull()) {
        // Forgetting the path keeps apply_theme from preparing a picture that is no longer on
        // show.
        chemin_image_.clear();
        illustration_->montrer(QPixmap());
        cadre_image_->hide();
        return;
    }
    chemin_image_ = *chemin;
    illustration_->montrer(QPixmap::fromImage(image));
    cadre_image_->show();
}

void CarteExercice::montrer_pause(const Pause& pause, const std::optional<std::string>& chemin,
                                  int cote) {
    titre_->setText(qs(pause.title));
    sous_titre_->setText(qs(sous_titre_pause(pause)));
    securite_->setText(pause.securite.empty() ? QString() : qs("A savoir : " + pause.securite));
    autrement_->setText(pause.autrement.empty() ? QString() : qs("Autrement : " + pause.autrement));
    // The card may still show the answers of the previous break, so the zones hidden by
    // montrer_ressenti are brought back below.
    ressenti_->hide();
    montrer_illustration(chemin, cote);
    zone_etape_->show();
    securite_->parentWidget()->setVisible(!pause.securite.empty());
    autrement_->parentWidget()->setVisible(!pause.autrement.empty());
    navigation_->show();
    // Must come last: for a break without steps it hides the step zone and navigation that were
    // just shown.
    peindre_etape(&pause, 0);
}

// Leaves the picture, the titles, the alternative and any quote as they are. It asks for no new
// height; PanneauPause does so after this call.
void CarteExercice::montrer_ressenti() {
    navigation_->hide();
    zone_etape_->hide();
    securite_->parentWidget()->hide();
    ressenti_->show();
}

// The labels whose maximum width PanneauPause sets; the step counter and the title above the
// answers are not among them.
std::vector<QLabel*> CarteExercice::textes_largeur() const {
    return {citation_, securite_, autrement_, texte_etape_, titre_, sous_titre_};
}

// Recolours the widgets but not the gauge, which PanneauPause refreshes by calling peindre_etape
// afterwards.
void CarteExercice::apply_theme(const TeintesFenetre& t) {
    teintes_ = t;
    const Palette& p = t.palette;
    Card::apply_theme(p, std::nullopt, p.bg);
    illustration_->apply_fond(p.card);
    encrer(titre_, p.text, p.card);
    encrer(sous_titre_, p.muted, p.card);
    encrer(position_, t.accent, p.card);
    encrer(texte_etape_, p.text, p.card);
    auto dej = t.phases.find("dej");
    // The safety note takes the colour of the "dej" phase, or the muted one when the theme has no
    // such entry.
    encrer(securite_, dej == t.phases.end() ? p.muted : dej->second, p.card);
    encrer(autrement_, p.text, p.card);
    encrer(citation_, t.accent, p.card);
    encrer(ressenti_titre_, p.text, p.card);
    for (Pilule* pl : {precedent_, suivant_})
        pl->apply_theme(p, t.accent, p.card);
    for (Pilule* pl : reponses_)
        pl->apply_theme(p, t.accent, p.card);
    // The picture's transparent parts follow the card colour.
    if (!chemin_image_.empty()) {
        // The side is read back from the picture on show: 600 pixels at density 2 give 300 again.
        const int cote = int(std::lround(illustration_->image().deviceIndependentSize().width()));
        QImage image = preparer_illustration(chemin_image_, cote, p.card, devicePixelRatioF());
        // If the file can no longer be read, the picture already shown stays.
        if (!image.isNull()) illustration_->montrer(QPixmap::fromImage(image));
    }
}

} // namespace veltora
