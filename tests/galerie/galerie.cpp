// Renders every drawn control in both themes and in each of its states to one PNG sheet, for a
// person to look at: veltora_galerie <sheet.png>
#include "app/seams_qt.h"
#include "breaks/selection.h"
#include "controls/card.h"
#include "controls/case_etat.h"
#include "controls/circle_button.h"
#include "controls/curseur.h"
#include "controls/icone_stat.h"
#include "controls/image_arrondie.h"
#include "controls/lien_entete.h"
#include "controls/nuancier.h"
#include "controls/onglets_reglages.h"
#include "controls/pilule.h"
#include "controls/pilule_rythme.h"
#include "controls/polices.h"
#include "controls/rail_rapide.h"
#include "controls/switch.h"
#include "core/seams.h"
#include "themes/couleurs.h"

#include <QApplication>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

using namespace veltora;

namespace {

// Puts a control in its hover state without a real pointer. sendEvent delivers at once, and no
// leave event is sent afterwards, so the state can last until the sheet is grabbed. The point is
// in the control's own coordinates; controls with several zones need one that falls in the wanted
// zone.
void survoler(QWidget* w, QPointF pt = {2, 2}) {
    QEnterEvent entree(pt, w->mapToGlobal(pt), w->mapToGlobal(pt));
    QApplication::sendEvent(w, &entree);
    // No button is held, so the move reads as hovering and not as a drag.
    QMouseEvent bouge(QEvent::MouseMove, pt, w->mapToGlobal(pt), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &bouge);
}

// Sends a press with no release, which leaves the control in its pressed look. The centre comes
// from the current size, so the control must have its size before this call.
void presser(QWidget* w) {
    QPointF pt(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent e(QEvent::MouseButtonPress, pt, w->mapToGlobal(pt), Qt::LeftButton, Qt::LeftButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Makes both row titles and captions: a title is larger and takes the theme's main text colour, a
// caption the muted one. The label belongs to the given parent.
QLabel* legende(const QString& texte, const Palette& p, QWidget* parent, bool titre = false) {
    auto* l = new QLabel(texte, parent);
    QFont f = police(FAMILLES_TEXTE(), titre ? 13 : 10, titre);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                         .arg(QString::fromStdString(titre ? p.text : p.muted)));
    return l;
}

// A control over its caption.
QWidget* avec_legende(QWidget* controle, const QString& texte, const Palette& p, QWidget* parent) {
    auto* boite = new QWidget(parent);
    auto* v = new QVBoxLayout(boite);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    // The control may have been created under the page or with no parent; from here the box owns
    // it.
    controle->setParent(boite);
    // Left alignment keeps the control at its own width; without it a long caption would stretch
    // it.
    v->addWidget(controle, 0, Qt::AlignLeft);
    v->addWidget(legende(texte, p, boite));
    return boite;
}

// One titled row of the sheet. It is just a building aid: the labels, boxes and layout belong to
// Qt parents, so they stay when this object goes out of scope.
class Rangee {
  public:
    Rangee(QVBoxLayout* colonne, const QString& titre, const Palette& p, QWidget* parent)
        : p_(p), parent_(parent) {
        colonne->addSpacing(10);
        colonne->addWidget(legende(titre, p, parent, true));
        ligne_ = new QHBoxLayout;
        ligne_->setSpacing(14);
        ligne_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The column's layout takes ownership here, and controls can still be added to the row
        // afterwards.
        colonne->addLayout(ligne_);
    }
    // Returns the control with its own type, so a caller can add it and then hover or press it in
    // one expression.
    template <class W> W* ajouter(W* w, const QString& texte) {
        ligne_->addWidget(avec_legende(w, texte, p_, parent_), 0, Qt::AlignTop);
        return w;
    }
    QHBoxLayout* ligne() { return ligne_; }

  private:
    // Held by reference: the palette must outlive the row object.
    const Palette& p_;
    QWidget* parent_;
    QHBoxLayout* ligne_;
};

// A bare surface for dessiner_chiffres, to compare the digits with and without their shadow. It
// paints its own background, and the digits are placed at (100, 32), the middle of its fixed 200 x
// 64 size.
class Chiffres : public QWidget {
  public:
    Chiffres(QWidget* parent, const Palette& p, bool ombre)
        : QWidget(parent), p_(p), ombre_(ombre) {
        setFixedSize(200, 64);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(QString::fromStdString(p_.bg)));
        dessiner_chiffres(p, 100, 32, QStringLiteral("24:58"),
                          police(FAMILLES_CHIFFRES(), 34, true),
                          QColor(QString::fromStdString(p_.text)), ombre_);
    }

  private:
    // A copy, since painting happens after the function that built the widget has returned.
    Palette p_;
    bool ombre_;
};

QPixmap illustration() {
    QPixmap img(150, 96);
    QPainter p(&img);
    QLinearGradient g(0, 0, 150, 96);
    g.setColorAt(0, QColor("#6aa6ff"));
    g.setColorAt(1, QColor("#3ddba0"));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor("#ffffff"));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(50, 60), 22, 22);
    return img;
}

// Builds the whole sheet for one theme; main calls it once for each, so both columns show the same
// controls in the same order. The clock and timers are handed to the buttons and switches and must
// outlive the page.
QWidget* colonne(QWidget* parent, const std::string& nom, Timers& timers, const Clock& clock) {
    const Palette& p = palette_theme(nom);
    const std::string accent = couleur_phase(nom, "work");
    const std::string courte = couleur_phase(nom, "short");
    auto* page = new QWidget(parent);
    // A plain child QWidget does not fill its background by itself; without this the Window colour
    // set below would not be painted.
    page->setAutoFillBackground(true);
    QPalette pal = page->palette();
    pal.setColor(QPalette::Window, QColor(QString::fromStdString(p.bg)));
    page->setPalette(pal);
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(24, 16, 24, 24);
    col->setSpacing(6);
    col->addWidget(legende(nom == "dark" ? "Theme sombre" : "Theme clair", p, page, true));

    // Makes a button in the colour of the given phase, 64 in size when primary and 52 otherwise.
    // The lambda captures by reference and is used just while the page is being built.
    auto rond = [&](const std::string& g, bool primary, const std::string& phase) {
        auto* b = new CircleButton(page, timers, clock, g, {}, p, primary, primary ? 64 : 52);
        b->set_reduce_motion(true); // states show at once
        b->apply_theme(p, couleur_phase(nom, phase));
        return b;
    };
    Rangee r1(col, "CircleButton", p, page);
    r1.ajouter(rond("lecture", true, "work"), "repos");
    survoler(r1.ajouter(rond("pause", true, "work"), "survol"));
    auto* appuye = r1.ajouter(rond("lecture", true, "work"), "appui");
    // Hover first and then press, the order a real pointer produces; the smaller button further
    // down is pressed without hover, which shows the other combination.
    survoler(appuye);
    presser(appuye);
    r1.ajouter(rond("lecture", true, "short"), "pause");
    r1.ajouter(rond("lecture", true, "attente"), "attente");
    r1.ajouter(rond("reset", false, "work"), "reset");
    survoler(r1.ajouter(rond("suivant", false, "work"), "survol"));
    auto* appuye2 = r1.ajouter(rond("agrandir", false, "work"), "appui");
    presser(appuye2);
    // An icon name the button does not know, to see how it looks with no pictogram.
    r1.ajouter(rond("inconnu", false, "work"), "sans picto");

    auto pilule = [&](const char* t, const char* ton) {
        auto* pl = new Pilule(page, t, {}, p, ton);
        pl->apply_theme(p, accent);
        return pl;
    };
    Rangee r2(col, "Pilule", p, page);
    r2.ajouter(pilule("Démarrer", "accent"), "accent");
    survoler(r2.ajouter(pilule("Démarrer", "accent"), "accent survol"));
    r2.ajouter(pilule("Mode sombre", "neutre"), "neutre");
    survoler(r2.ajouter(pilule("Mode sombre", "neutre"), "neutre survol"));
    r2.ajouter(pilule("Passer", "discret"), "discret");
    survoler(r2.ajouter(pilule("Passer", "discret"), "discret survol"));
    // An empty label, to see the pill's shape with no text to size it.
    r2.ajouter(pilule("", "neutre"), "vide");

    Rangee r3(col, "PiluleRythme / LienEntete", p, page);
    auto rythme = [&](const char* n, int w, int s, const char* ton) {
        auto* pr = new PiluleRythme(page, n, w, s, true, {}, p, ton);
        // The pair carries this theme's work and short-break colours, whichever tone the pill has.
        pr->apply_theme(p, accent, std::nullopt, std::pair{accent, courte});
        return pr;
    };
    r3.ajouter(rythme("Classique", 25, 5, "neutre"), "neutre");
    r3.ajouter(rythme("Classique", 25, 5, "accent"), "accent");
    survoler(r3.ajouter(rythme("Profond", 50, 10, "neutre"), "survol"));
    auto lien = [&](const char* t, const char* ic) {
        auto* l = new LienEntete(page, t, ic, {}, p);
        // The last argument is the colour behind the control: the page's here, the card's for the
        // sliders below.
        l->apply_theme(p, accent, p.bg);
        return l;
    };
    r3.ajouter(lien("Réglages", "roue"), "lien");
    survoler(r3.ajouter(lien("Accueil", "maison"), "lien survol"));

    Rangee r4(col, "Card, Switch, Curseur, Nuancier", p, page);
    auto* carte = new Card(page, p);
    carte->setFixedWidth(330);
    carte->apply_theme(p);
    carte->cale(12);
    auto* lignes = carte->lignes();
    // Lays out one settings line: label on the left, control on the right, pushed there by the
    // stretch between them. The control may arrive without a parent, and the line adopts it.
    auto rangee_carte = [&](QWidget* w, const QString& t) {
        auto* r = new QWidget(carte->contenu());
        auto* h = new QHBoxLayout(r);
        h->setContentsMargins(16, 6, 16, 6);
        auto* l = legende(t, p, r);
        // Replaces the whole style set by legende, so the label takes the main text colour instead
        // of the muted one.
        l->setStyleSheet(QStringLiteral("color: %1;").arg(QString::fromStdString(p.text)));
        h->addWidget(l);
        h->addStretch();
        w->setParent(r);
        h->addWidget(w);
        lignes->addWidget(r);
    };
    auto inter = [&](bool on) {
        auto* s = new Switch(nullptr, timers, clock, on, {}, p);
        // With animation on, the grab could catch the switch halfway through its movement.
        s->set_reduce_motion(true);
        s->apply_theme(p, accent);
        return s;
    };
    rangee_carte(inter(true), "Switch allume");
    carte->separateur();
    rangee_carte(inter(false), "Switch eteint");
    carte->separateur();
    // 230 between 50 and 400 is 180 / 350, so the handle stands just past the middle.
    auto* curseur = new Curseur(nullptr, 50, 400, 230, {}, p, 150, 10);
    curseur->apply_theme(p, accent, p.card);
    rangee_carte(curseur, "Curseur");
    // The value equals the lower bound, which shows the track with nothing filled.
    auto* curseur0 = new Curseur(nullptr, 0, 100, 0, {}, p, 150, 5);
    curseur0->apply_theme(p, accent, p.card);
    rangee_carte(curseur0, "Curseur au minimum");
    carte->cale(8);
    auto* nuancier = new Nuancier(carte->contenu(), {}, p, "#ffffff");
    nuancier->apply_theme(p);
    // Created without a parent; addLayout below hands it to the card's layout.
    auto* hn = new QHBoxLayout;
    hn->setContentsMargins(16, 4, 16, 4);
    hn->addWidget(nuancier);
    lignes->addLayout(hn);
    carte->cale(14);
    r4.ajouter(carte, "carte");

    auto* carte2 = new Card(page, p);
    carte2->setFixedWidth(330);
    carte2->apply_theme(p);
    carte2->cale(14);
    auto* l2 = carte2->lignes();
    // The card is 330 wide and the margins take 14 on each side, which leaves 302 for these 300 px
    // tabs.
    auto* onglets = new OngletsReglages(
        carte2->contenu(),
        {{"minuteur", "Minuteur"}, {"pauses", "Pauses"}, {"apparence", "Apparence"}}, {}, p, 300);
    onglets->apply_theme(p);
    onglets->marquer("pauses");
    // With three equal tabs of 100 px, x = 250 falls in the third, so one tab is hovered while
    // another is marked as current.
    survoler(onglets, {250, 18});
    auto* ho = new QHBoxLayout;
    ho->setContentsMargins(14, 0, 14, 0);
    ho->addWidget(onglets);
    l2->addLayout(ho);
    carte2->cale(12);
    auto* rail = new RailRapide(carte2->contenu(), {-5, -1, 1, 5}, {}, p, 300, 32, "card");
    rail->apply_theme(p);
    rail->set_valeur("25 min");
    // Near the right end and at half of the 32 px height, so the hover falls on the last step, +5.
    survoler(rail, {290, 16});
    auto* hr = new QHBoxLayout;
    hr->setContentsMargins(14, 0, 14, 0);
    hr->addWidget(rail);
    l2->addLayout(hr);
    carte2->cale(12);
    auto* nuancier2 = new Nuancier(carte2->contenu(), {}, p, accent == "#8a3af0" ? "" : "#1f6ae8");
    nuancier2->apply_theme(p);
    auto* hn2 = new QHBoxLayout;
    hn2->setContentsMargins(16, 0, 16, 0);
    hn2->addWidget(nuancier2);
    l2->addLayout(hn2);
    carte2->cale(14);
    auto* icones = new QHBoxLayout;
    icones->setContentsMargins(16, 0, 16, 0);
    for (const char* n : {"sessions", "temps", "pause", "passee"}) {
        auto* ic = new IconeStat(carte2->contenu(), n, p);
        ic->apply_theme(p);
        icones->addWidget(ic);
    }
    // Takes up the spare width, so the icons stay together on the left.
    icones->addStretch();
    l2->addLayout(icones);
    carte2->cale(14);
    r4.ajouter(carte2, "onglets, rail, icones");

    Rangee r5(col, "RailRapide / chiffres", p, page);
    auto* rail_page = new RailRapide(page, {-5, -1, 1, 5}, {}, p, 300);
    rail_page->apply_theme(p);
    rail_page->set_valeur("5 min");
    // The opposite end from the rail in the card: x = 10 falls on the first step, -5.
    survoler(rail_page, {10, 19});
    r5.ajouter(rail_page, "sur la page, survol -5");
    r5.ajouter(new Chiffres(page, p, false), "chiffres");
    r5.ajouter(new Chiffres(page, p, true), "chiffres ombre");

    // The settings tabs as the settings view lays them, on the page, at the content width.
    Rangee r_onglets(col, "OngletsReglages", p, page);
    auto* six = new OngletsReglages(page,
                                    {{"minuteur", "Minuteur"},
                                     {"pauses", "Pauses"},
                                     {"apparence", "Apparence"},
                                     {"alertes", "Alertes"},
                                     {"raccourcis", "Raccourcis"},
                                     {"suivi", "Suivi"}},
                                    {}, p, 632);
    // Matches the width given to the constructor, so the row cannot stretch or squeeze the tabs.
    six->setFixedWidth(632);
    six->apply_theme(p, std::nullopt, p.bg);
    six->marquer("raccourcis");
    // Six equal tabs of 632 px are about 105 wide each, so x = 260 falls in the third, Apparence.
    survoler(six, {260, 18});
    r_onglets.ajouter(six, "Raccourcis actif, Apparence survole");

    // The eight check-in tiles as the break panel lays them: two to a row of the content width.
    auto tuile = [&](const Etat& e, bool choisie) {
        // Two tiles and a 10 px gap share 632, which gives each (632 - 10) / 2 = 311.
        auto* c = new CaseEtat(page, e.cle, e.libelle, e.icone, {}, p, (632 - 10) / 2);
        c->apply_theme(p, accent);
        c->marquer(choisie);
        return c;
    };
    // Captions for the first four tiles, by index; the states set in the loop must match this
    // order.
    const char* etats[] = {"choisie", "survol", "choisie survol", "repos"};
    // One row object for each pair of tiles. The first alone carries the title; the others get an
    // empty one, which still takes up its place above the row.
    for (std::size_t i = 0; i < ETATS().size(); i += 2) {
        Rangee r(col, i == 0 ? "CaseEtat" : "", p, page);
        // The bound also covers an odd number of entries: the last row then holds a single tile.
        for (std::size_t k = i; k < std::min(i + 2, ETATS().size()); ++k) {
            // Tiles 0 and 2 are chosen, and 1 and 2 are hovered below, so tile 2 shows both states
            // together and tile 3 neither. From 4 on they all rest.
            auto* t = r.ajouter(tuile(ETATS()[k], k == 0 || k == 2),
                                QString::fromLatin1(k < 4 ? etats[k] : "repos"));
            if (k == 1 || k == 2) survoler(t);
        }
    }

    Rangee r8(col, "ImageArrondie", p, page);
    auto* cadre = new ImageArrondie(page, p.bg);
    cadre->montrer(illustration());
    r8.ajouter(cadre, "illustration");
    auto* petit = new ImageArrondie(page, p.bg);
    // A strip 3 px wide, to check the case where the picture is too narrow for rounded corners.
    petit->montrer(illustration().copy(0, 0, 3, 40));
    r8.ajouter(petit, "3 px: sans coins");
    // montrer is not called on this one, which shows the frame before it has a picture.
    r8.ajouter(new ImageArrondie(page, p.bg), "sans image");
    // Absorbs the spare height when the other column is taller, so the rows stay packed at the
    // top.
    col->addStretch();
    return page;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Exit codes: 2 when no output path is given, 1 when the image cannot be saved, 0 on success.
    if (argc < 2) return 2;
    // Must come before the columns are built, since their labels and controls choose fonts as they
    // are created.
    charger_polices(VELTORA_RACINE);
    // The clock and timers are declared before the sheet, so they are destroyed after it and the
    // controls do not outlive what they refer to.
    SystemClock clock;
    QtTimers timers;
    QWidget feuille;
    auto* h = new QHBoxLayout(&feuille);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    h->addWidget(colonne(&feuille, "dark", timers, clock));
    h->addWidget(colonne(&feuille, "light", timers, clock));
    feuille.adjustSize();
    // Must be set before show(): the sheet then goes through Qt's normal showing and layout
    // without appearing on the screen.
    feuille.setAttribute(Qt::WA_DontShowOnScreen);
    feuille.show();
    // Lets the events queued by building and showing the widgets, such as pending layouts, run
    // before the grab.
    QApplication::processEvents();
    // The format is PNG whatever extension the path has. The path is read in the system's local
    // encoding, so accented names work.
    return feuille.grab().save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
