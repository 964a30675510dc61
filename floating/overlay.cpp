#include "floating/overlay.h"

#include "controls/pictogrammes.h"
#include "controls/polices.h"
#include "platform/shared/capteur.h"
#include "platform/shared/fenetre_native.h"
#include "platform/shared/surface_couche.h"
#include "platform/shared/transparence.h"
#include "themes/couleurs.h"

#include <QBitmap>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace veltora {

namespace {

// Over a window cut to its drawing, the pointer falls out between two digits; a short grace
// keeps the buttons from flickering while it crosses such a gap.
constexpr int GRACE_SORTIE_MS = 250;

const Familles& familles_choisies(const Json& cfg) {
    const std::string cle = lire(cfg, CLE_OVERLAY_POLICE);
    for (const PoliceOverlay& p : POLICES_OVERLAY())
        if (p.cle == cle) return p.familles;
    return POLICES_OVERLAY().front().familles;
}

} // namespace

Overlay::Overlay(const Reglages& reglages, Liens liens, bool poignee_propre, bool placement_libre,
                 const FabriqueCouches& couches)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                           Qt::NoDropShadowWindowHint),
      reglages_(reglages), liens_(std::move(liens)), poignee_propre_(poignee_propre),
      placement_libre_(placement_libre) {
    mesurer();
    setWindowTitle(TITRE);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(poignee_propre_);
    if (!poignee_propre_) setAttribute(Qt::WA_TransparentForMouseEvents);
    fond_ = fond_transparent(this);
    // No see-through background on this X server: the window takes the shape of its drawing.
    decoupe_ = fond_.alpha() != 0 && QGuiApplication::platformName() == QLatin1String("xcb");
    sortie_ = new QTimer(this);
    sortie_->setSingleShot(true);
    sortie_->setInterval(GRACE_SORTIE_MS);
    connect(sortie_, &QTimer::timeout, this, [this] { cacher_boutons(); });
    if (decoupe_ && poignee_propre_) capter_tout_le_rectangle();

    resize(m_.L_TOTAL, m_.H_TOTAL);
    const Json& cfg = reglages_.json();
    std::optional<std::pair<int, int>> pos = lire_position(lire(cfg, CLE_OVERLAY_POS));
    if (!pos) {
        QScreen* ecran = QGuiApplication::primaryScreen();
        int largeur = ecran ? ecran->geometry().width() : 1440;
        pos = std::pair{std::max(0, largeur - m_.L_TOTAL - 40), 170};
    }
    if (placement_libre_) move(pos->first, pos->second);
    if (couches) poser_sur_couche(couches);
    appliquer_reglages();
    if (couche_) return;
    show();
    QTimer::singleShot(80, this, [this] { stay_on_top(); });
}

void Overlay::poser_sur_couche(const FabriqueCouches& couches) {
    SurfaceCouche::Rappels r;
    r.peindre = [this](QPainter& p) { peindre(p); };
    r.opacite = [this] { return alpha_; };
    r.entree = [this](QPoint local) {
        montrer_boutons();
        pointeur_bouge(local);
    };
    r.sortie = [this] {
        if (!geste_.en_cours()) cacher_boutons();
    };
    // The surface's own coordinates, and its place on the screen for a drag.
    r.mouvement = [this](QPoint local) {
        if (geste_.en_cours())
            pointeur_glisse(local + pos());
        else
            pointeur_bouge(local);
    };
    r.appui = [this](QPoint local) { pointeur_appuye(local + pos()); };
    r.relache = [this](QPoint local) { pointeur_relache(local); };
    couche_ = couches(std::move(r));
}

void Overlay::placer_couche() {
    if (!couche_) return;
    QScreen* ecran = QGuiApplication::primaryScreen();
    const QSize taille = ecran ? ecran->geometry().size() : QSize(1440, 900);
    couche_->placer(
        placement_couche(x(), y(), m_.L_TOTAL, m_.H_TOTAL, taille.width(), taille.height()));
    // The whole card takes the pointer, as over the window: hovering shows the buttons.
    couche_->zones_saisie({QRect(0, 0, m_.L_TOTAL, m_.H_TOTAL)});
}

Overlay::~Overlay() = default;

void Overlay::capter_tout_le_rectangle() {
    CapteurPointeur::Rappels r;
    r.entree = [this](QPoint local) {
        montrer_boutons();
        pointeur_bouge(local);
    };
    r.sortie = [this] {
        // A drag that carries the pointer outside keeps the buttons until the release.
        if (!geste_.en_cours()) cacher_boutons();
    };
    r.mouvement = [this](QPoint local, QPoint ecran, bool appuye) {
        if (appuye)
            pointeur_glisse(ecran);
        else
            pointeur_bouge(local);
    };
    r.appui = [this](QPoint ecran) { pointeur_appuye(ecran); };
    r.relache = [this](QPoint local) {
        pointeur_relache(local);
        if (!rect().contains(local)) cacher_boutons();
    };
    capteur_ = capteur_pointeur(std::move(r));
}

QFont Overlay::police_horloge() const {
    // Asked at every repaint; it changes only with the settings, which measure again.
    if (!police_ || police_->pixelSize() != m_.corps)
        police_ = police(familles_choisies(reglages_.json()), m_.corps);
    return *police_;
}

int Overlay::largeur_chiffres(int corps) const {
    QFont f = police(familles_choisies(reglages_.json()), corps);
    EtatMoteur e = liens_.etat ? liens_.etat() : EtatMoteur{};
    return mesure(f, QString::fromStdString(texte_gabarit(e.clock_text)));
}

void Overlay::mesurer() {
    EtatMoteur e = liens_.etat ? liens_.etat() : EtatMoteur{};
    m_ = mesurer_overlay(reglages_.json(), e.clock_text, [this](int corps) -> std::optional<int> {
        int l = largeur_chiffres(corps);
        if (l <= 0) return std::nullopt;
        return l;
    });
}

std::string Overlay::couleur_chiffres() const {
    EtatMoteur e = liens_.etat ? liens_.etat() : EtatMoteur{};
    return veltora::couleur_chiffres(reglages_.json(), liens_.theme_name(), id_phase(e.phase),
                                     e.finished);
}

void Overlay::appliquer_reglages() {
    oublier_formes();
    mesurer();
    // The top-left corner stays; the window grows or shrinks to the right and downward.
    setFixedSize(m_.L_TOTAL, m_.H_TOTAL);
    placer_couche();
    poser_alpha(alpha_repos(reglages_.json()));
    dernier_rendu_.reset();
    on_tick();
}

void Overlay::poser_alpha(double valeur) {
    if (couche_) {
        // On the layer, the opacity is painted into the picture.
        if (valeur == alpha_) return;
        alpha_ = valeur;
        couche_->repeindre();
        return;
    }
    setWindowOpacity(valeur);
    // Nothing may repaint for a while (a stopped timer): the opacity must not wait for it.
    envoyer_au_serveur();
}

void Overlay::survol(bool dessus) {
    poser_alpha(dessus ? ALPHA_SURVOL : alpha_repos(reglages_.json()));
}

void Overlay::stay_on_top() {
    // The overlay layer is above every window already; a move asked for lands here.
    if (couche_) {
        placer_couche();
        return;
    }
    suivre_tous_les_bureaux(this);
    enlever_ombre_fenetre(this);
    raise();
    suivre_tous_les_bureaux(this);
    enlever_ombre_fenetre(this);
    if (capteur_) capteur_->placer(*this);
}

void Overlay::on_tick() {
    EtatMoteur e = liens_.etat ? liens_.etat() : EtatMoteur{};
    if (int(texte_gabarit(e.clock_text).size()) != m_.gabarit) {
        appliquer_reglages();
        return;
    }
    Rendu r{e.clock_text,    e.phase,   e.finished,     survole_,
            bouton_survole_, e.running, e.dette_appel()};
    if (dernier_rendu_ == r) return;
    // Only the text changed, and the digits alone show it: the characters that differ are
    // painted again, not the whole timer.
    std::optional<QRect> zone;
    if (dernier_rendu_ && !m_.anneau) {
        Rendu meme = *dernier_rendu_;
        std::get<0>(meme) = e.clock_text;
        if (meme == r)
            zone = zone_changee(m_.X_HORLOGE, m_.Y_HORLOGE,
                                QString::fromStdString(std::get<0>(*dernier_rendu_)),
                                QString::fromStdString(e.clock_text), police_horloge(),
                                ombre_chiffres(reglages_.json()));
    }
    dernier_rendu_ = r;
    redraw(zone);
}

void Overlay::redraw(std::optional<QRect> zone) {
    ++rendus_;
    if (couche_) {
        couche_->repeindre(zone.value_or(QRect()));
        return;
    }
    if (decoupe_) decouper();
    if (zone)
        update(*zone);
    else
        update();
}

void Overlay::decouper() {
    // The shape goes to the window system alone. Given to the widget, it would also clip each
    // repaint to its hundred-odd rectangles, and each would travel to the server on its own.
    if (!windowHandle()) create();
    if (QWindow* w = windowHandle()) w->setMask(forme());
}

QRegion Overlay::forme_de(const std::function<void(QPainter&)>& dessin) const {
    QImage image(m_.L_TOTAL, m_.H_TOTAL, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        dessin(p);
    }
    return QRegion(QBitmap::fromImage(image.createAlphaMask(Qt::ThresholdAlphaDither)));
}

QRegion Overlay::forme_peinte() const {
    return forme_de([this](QPainter& p) { peindre(p); });
}

QRegion Overlay::forme() const {
    // The buttons come and go with the pointer: their shape is painted each time.
    if (survole_) return forme_peinte();
    EtatMoteur e = liens_.etat ? liens_.etat() : EtatMoteur{};
    const QFont f = police_horloge();
    const auto origines =
        origines_chiffres(m_.X_HORLOGE, m_.Y_HORLOGE, QString::fromStdString(e.clock_text), f);
    if (origines.empty()) return forme_peinte();
    const bool ombre = ombre_chiffres(reglages_.json());
    if (formes_caracteres_.size() > 256) formes_caracteres_.clear();
    auto caractere = [&](const std::pair<QChar, QPointF>& co) -> const QRegion& {
        // named, not bound: Clang 14 cannot capture a structured binding in the lambda below
        const QChar& c = co.first;
        const QPointF& o = co.second;
        std::tuple cle{c.unicode(), std::llround(o.x() * 64), std::llround(o.y() * 64)};
        auto it = formes_caracteres_.find(cle);
        if (it == formes_caracteres_.end())
            it = formes_caracteres_
                     .emplace(cle, forme_de([&](QPainter& p) {
                                  dessiner_caractere(p, o, c, f, Qt::white, ombre);
                              }))
                     .first;
        return it->second;
    };
    // All but the last character change once in ten seconds at most: their union is kept,
    // for the text they spell from where it starts.
    QString debut;
    for (std::size_t i = 0; i + 1 < origines.size(); ++i)
        debut += origines[i].first;
    debut += QStringLiteral("@%1").arg(std::llround(origines.front().second.x() * 64));
    if (!forme_debut_ || forme_debut_->first != debut) {
        QRegion r;
        if (m_.anneau) {
            // The arcs stay inside the disc: its shape does not move with the time.
            if (!forme_anneau_)
                forme_anneau_ = forme_de([this](QPainter& p) { dessiner_anneau(p, EtatMoteur{}); });
            r = *forme_anneau_;
        }
        for (std::size_t i = 0; i + 1 < origines.size(); ++i)
            r += caractere(origines[i]);
        forme_debut_ = std::pair{debut, r};
    }
    QRegion r = forme_debut_->second + caractere(origines.back());
    if (e.dette_appel()) {
        if (!forme_ligne_)
            forme_ligne_ = forme_de([this](QPainter& p) { dessiner_ligne_appel(p, Qt::white); });
        r += *forme_ligne_;
    }
    return r;
}

void Overlay::oublier_formes() {
    forme_anneau_.reset();
    forme_ligne_.reset();
    forme_debut_.reset();
    formes_caracteres_.clear();
    police_.reset();
}

void Overlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (fond_.alpha() == 0) {
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(rect(), Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    peindre(p);
}

void Overlay::peindre(QPainter& p) const {
    EtatMoteur e = liens_.etat ? liens_.etat() : EtatMoteur{};
    const Json& cfg = reglages_.json();
    p.setRenderHint(QPainter::Antialiasing);
    if (m_.anneau) dessiner_anneau(p, e);
    QColor encre(QString::fromStdString(m_.anneau ? "#eaeef7" : couleur_chiffres()));
    dessiner_chiffres(p, m_.X_HORLOGE, m_.Y_HORLOGE, QString::fromStdString(e.clock_text),
                      police_horloge(), encre, ombre_chiffres(cfg));
    if (e.dette_appel() && !survole_) dessiner_ligne_appel(p, encre);
    if (!survole_) return;
    bool running = e.running && !e.finished;
    for (const BoutonOverlay& b : boutons_overlay(m_, running))
        dessiner_bouton(p, b, bouton_survole_ == b.nom, id_phase(e.phase));
}

void Overlay::dessiner_ligne_appel(QPainter& p, const QColor& encre) const {
    // In the band the expand button takes under the pointer.
    // the same font on the window and in its shape, whatever the painter starts with
    QFont f;
    f.setPixelSize(std::max(9, static_cast<int>(std::lround(11 * m_.facteur))));
    f.setBold(true);
    p.setFont(f);
    p.setPen(encre);
    p.drawText(QRectF(0, m_.H_TOTAL - BANDE_AGRANDIR, m_.L_TOTAL, BANDE_AGRANDIR),
               Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Pause après l'appel"));
}

void Overlay::dessiner_anneau(QPainter& p, const EtatMoteur& e) const {
    const double d = m_.anneau;
    const double x0 = RESERVE;
    const double t = m_.trait;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(QStringLiteral("#12151f")));
    p.drawEllipse(QRectF(x0, 0, d, d));
    const double b0 = t / 2 + 1;
    const double b1 = d - t / 2 - 1;
    QRectF boite(x0 + b0, b0, b1 - b0, b1 - b0);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(QStringLiteral("#2a3247")), t, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(boite, 90 * 16, int(359.999 * 16));
    double fait = part_faite(e.remaining, e.total);
    if (fait > 0.002) {
        p.setPen(QPen(QColor(QString::fromStdString(couleur_chiffres())), t, Qt::SolidLine,
                      Qt::FlatCap));
        p.drawArc(boite, 90 * 16, -int(359.999 * 16 * fait));
    }
}

void Overlay::dessiner_bouton(QPainter& p, const BoutonOverlay& b, bool survole,
                              const std::string& phase) const {
    std::string fond;
    std::string encre;
    if (b.utile) {
        fond = couleur_phase(liens_.theme_name(), phase, &reglages_.json());
        if (survole) fond = melange_hex(fond, "#ffffff", 0.16);
        encre = encre_sur(fond);
    } else {
        fond = survole ? "#5a6070" : "#41465a";
        encre = "#c9cfdd";
    }
    const double r = b.diametre / 2.0;
    QColor c(QString::fromStdString(fond));
    p.setPen(QPen(c, 1));
    p.setBrush(c);
    p.drawEllipse(QRectF(b.cx - r, b.cy - r, 2 * r, 2 * r));
    dessiner_picto(p, b.nom, b.cx, b.cy, 0.3 * b.diametre, QColor(QString::fromStdString(encre)));
}

std::optional<std::string> Overlay::bouton_sous(double x, double y) const {
    EtatMoteur e = liens_.etat ? liens_.etat() : EtatMoteur{};
    return veltora::bouton_sous(boutons_overlay(m_, e.running && !e.finished), survole_, x, y);
}

void Overlay::montrer_boutons() {
    sortie_->stop();
    if (survole_) return;
    survole_ = true;
    survol(true);
    on_tick();
}

void Overlay::cacher_boutons() {
    sortie_->stop();
    if (!survole_) return;
    survole_ = false;
    bouton_survole_.reset();
    survol(false);
    on_tick();
}

void Overlay::pointeur_bouge(QPoint local) {
    std::optional<std::string> cible = bouton_sous(local.x(), local.y());
    if (cible == bouton_survole_) return;
    bouton_survole_ = cible;
    on_tick();
}

void Overlay::pointeur_appuye(QPoint ecran) {
    geste_.appuyer(ecran.x(), ecran.y(), x(), y());
}

void Overlay::pointeur_glisse(QPoint ecran) {
    std::optional<std::pair<int, int>> p = geste_.glisser(ecran.x(), ecran.y());
    if (!p) return;
    if (!placement_libre_) {
        // The compositor moves the window itself and keeps the rest of the press: no click
        // follows it.
        geste_.relacher();
        if (QWindow* w = windowHandle()) w->startSystemMove();
        return;
    }
    move(p->first, p->second);
    placer_couche();
    if (sur_deplacement) sur_deplacement({p->first, p->second});
}

void Overlay::pointeur_relache(QPoint local) {
    GesteOverlay::Fin fin = geste_.relacher();
    if (fin.deplace) {
        if (liens_.deplacement_fini) liens_.deplacement_fini();
        return;
    }
    if (!fin.presse) return;
    std::optional<std::string> cible = bouton_sous(local.x(), local.y());
    if (liens_.stop_glow) liens_.stop_glow();
    if (cible) {
        auto action = *cible == "agrandir" ? liens_.show_main : liens_.toggle;
        if (action) action();
        on_tick();
        return;
    }
    if (liens_.show_main) liens_.show_main();
}

void Overlay::enterEvent(QEnterEvent* e) {
    montrer_boutons();
    pointeur_bouge(e->position().toPoint());
}

void Overlay::leaveEvent(QEvent*) {
    // A drag that carries the pointer outside keeps the buttons until the release.
    if (geste_.en_cours()) return;
    if (decoupe_)
        sortie_->start();
    else
        cacher_boutons();
}

void Overlay::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pointeur_appuye(e->globalPosition().toPoint());
}

void Overlay::mouseMoveEvent(QMouseEvent* e) {
    if (e->buttons() & Qt::LeftButton)
        pointeur_glisse(e->globalPosition().toPoint());
    else
        pointeur_bouge(e->position().toPoint());
}

void Overlay::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    QPoint local = e->position().toPoint();
    pointeur_relache(local);
    if (!rect().contains(mapFromGlobal(QCursor::pos()))) {
        if (decoupe_)
            sortie_->start();
        else
            cacher_boutons();
    }
}

void Overlay::moveEvent(QMoveEvent*) {
    enlever_ombre_fenetre(this);
    if (capteur_) capteur_->placer(*this);
}

void Overlay::resizeEvent(QResizeEvent*) {
    enlever_ombre_fenetre(this);
    if (capteur_) capteur_->placer(*this);
}

void Overlay::showEvent(QShowEvent*) {
    if (!capteur_) return;
    capteur_->placer(*this);
    capteur_->montrer(true);
}

void Overlay::hideEvent(QHideEvent*) {
    if (capteur_) capteur_->montrer(false);
}

} // namespace veltora
