#include "window/chrome.h"

#include "window/placement.h"
#include "window/regles_fenetre.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace veltora {

ChromeFenetre::ChromeFenetre(QWidget* fenetre, Timers& timers, bool epuree)
    : QObject(fenetre), fenetre_(fenetre), timers_(timers), epuree_(epuree) {
    fenetre_->installEventFilter(this);
    laisser_la_taille();
}

void ChromeFenetre::laisser_la_taille() {
    // The layout would otherwise grow the window's minimum on its own, at once and never
    // shrink it: the size is ours alone.
    if (QLayout* l = fenetre_->layout()) l->setSizeConstraint(QLayout::SetNoConstraint);
}

ChromeFenetre::~ChromeFenetre() {
    for (Timers::Id id : {ajustement_, au_dessus_, ombre_, demarrage_[0], demarrage_[1]})
        if (id) timers_.cancel(id);
}

int ChromeFenetre::hauteur_voulue() const {
    QLayout* l = fenetre_->layout();
    if (!l) return std::max(1, fenetre_->sizeHint().height());
    l->activate();
    return std::max(1, l->totalSizeHint().height());
}

void ChromeFenetre::ajuster_hauteur() {
    if (ajustement_) return;
    ajustement_ = timers_.arm(0, [this] {
        ajustement_ = 0;
        appliquer_hauteur();
    });
}

void ChromeFenetre::appliquer_hauteur() {
    laisser_la_taille();
    // A size change climbs one layout level per posted request: let them all arrive, so the
    // height asked for is the current one.
    en_cours_ = true;
    for (int i = 0; i < NIVEAUX_MAX; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    en_cours_ = false;
    QSize voulue(LARGEUR_FENETRE, hauteur_voulue());
    if (fenetre_->size() == voulue && fenetre_->minimumSize() == voulue &&
        fenetre_->maximumSize() == voulue)
        return;
    ++redimensionnements_;
    fenetre_->setFixedSize(voulue);
}

void ChromeFenetre::forcer_repeinture() {
    ajuster_hauteur();
    fenetre_->update();
}

bool ChromeFenetre::fenetre_visible() const {
    return fenetre_->isVisible() && !fenetre_->isMinimized();
}

bool ChromeFenetre::poser_sous_la_barre() {
    if (!ancre_barre) return false;
    std::optional<QPointF> ancre = ancre_barre();
    if (!ancre) return false;
    QScreen* ecran = fenetre_->screen() ? fenetre_->screen() : QGuiApplication::primaryScreen();
    if (!ecran) return false;
    QRect g = ecran->geometry();
    int h = std::max({1, fenetre_->height(), hauteur_voulue()});
    Position pos = veltora::poser_sous_la_barre(ancre->x() - g.x(), ancre->y() - g.y(), h,
                                                g.width(), g.height());
    fenetre_->move(g.x() + pos.x, g.y() + pos.y);
    return true;
}

void ChromeFenetre::show_main() {
    if (fenetre_->isMinimized())
        fenetre_->setWindowState(fenetre_->windowState() & ~Qt::WindowMinimized);
    fenetre_->show();
    poser_sous_la_barre();
    fenetre_->raise();
    if (activer_application) activer_application();
    fenetre_->activateWindow();
    fenetre_->setFocus(Qt::ActiveWindowFocusReason);
    if (on_shown) on_shown();
}

void ChromeFenetre::garder_dessus(bool oui) {
    // Through the native window: changing the widget's flags would re-create it.
    if (QWindow* w = fenetre_->windowHandle()) w->setFlag(Qt::WindowStaysOnTopHint, oui);
}

void ChromeFenetre::raise_window() {
    if (fenetre_->isMinimized())
        fenetre_->setWindowState(fenetre_->windowState() & ~Qt::WindowMinimized);
    fenetre_->show();
    fenetre_->raise();
    garder_dessus(true);
    if (au_dessus_) timers_.cancel(au_dessus_);
    au_dessus_ = timers_.arm(DUREE_PREMIER_PLAN_MS, [this] {
        au_dessus_ = 0;
        garder_dessus(false);
    });
}

void ChromeFenetre::first_paint() {
    fenetre_->show();
    fenetre_->raise();
    if (redessiner) redessiner();
    // A window that never got its drawing pass is made to have one; one that did is already on
    // screen as it should be, and painting it all again would only delay the rest of start-up.
    if (!peinte_) fenetre_->update();
}

void ChromeFenetre::armer_demarrage() {
    demarrage_[0] = timers_.arm(DELAI_PREMIERE_PEINTURE_MS, [this] {
        demarrage_[0] = 0;
        first_paint();
    });
    demarrage_[1] = timers_.arm(DELAI_PREMIERE_HAUTEUR_MS, [this] {
        demarrage_[1] = 0;
        ajuster_hauteur();
    });
}

bool ChromeFenetre::eventFilter(QObject* objet, QEvent* e) {
    if (objet != fenetre_) return false;
    switch (e->type()) {
    case QEvent::Paint:
        peinte_ = true;
        break;
    case QEvent::LayoutRequest:
        // The content changed size: the window follows once the burst is over.
        if (!en_cours_) ajuster_hauteur();
        break;
    case QEvent::Show:
        if (on_shown) on_shown();
        break;
    case QEvent::Resize:
        // A window without title bar keeps the outline of its old size under the new one until
        // its shadow is refreshed; one refresh per burst.
        if (epuree_ && rafraichir_ombre) {
            if (ombre_) timers_.cancel(ombre_);
            ombre_ = timers_.arm(DELAI_OMBRE_MS, [this] {
                ombre_ = 0;
                rafraichir_ombre();
            });
        }
        break;
    default:
        break;
    }
    return false;
}

namespace {

class Deplaceur : public QObject {
  public:
    static constexpr const char* NOM = "veltora-deplaceur";
    explicit Deplaceur(QWidget* fenetre) : QObject(fenetre), fenetre_(fenetre) {
        setObjectName(QString::fromLatin1(NOM));
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() == Qt::LeftButton) dernier_ = m->globalPosition();
        } else if (e->type() == QEvent::MouseMove) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->buttons() & Qt::LeftButton) {
                QPointF ecart = m->globalPosition() - dernier_;
                dernier_ = m->globalPosition();
                fenetre_->move(fenetre_->pos() + ecart.toPoint());
            }
        }
        return false;
    }

  private:
    QWidget* fenetre_;
    QPointF dernier_;
};

} // namespace

void rendre_deplacable(QWidget* fenetre, const std::vector<QWidget*>& poignees) {
    // One per window, so that every handle shares the remembered pointer position.
    QObject* d = fenetre->findChild<QObject*>(QString::fromLatin1(Deplaceur::NOM),
                                              Qt::FindDirectChildrenOnly);
    if (!d) d = new Deplaceur(fenetre);
    for (QWidget* p : poignees)
        if (p) p->installEventFilter(d);
}

void set_window_icon(QWidget* fenetre, const Capacites& c, const std::string& ressources) {
    std::optional<std::string> chemin = chemin_icone_fenetre(c, ressources);
    if (!chemin) return;
    // Read with its format named: a reader left to guess loads every image plug-in to ask it.
    const QString fichier = QString::fromStdString(*chemin);
    QImageReader lecteur(fichier, fichier.endsWith(QLatin1String(".ico"), Qt::CaseInsensitive)
                                      ? QByteArrayLiteral("ico")
                                      : QByteArrayLiteral("png"));
    lecteur.setAutoDetectImageFormat(false);
    const QImage image = lecteur.read();
    if (image.isNull()) return;
    QIcon icone(QPixmap::fromImage(image));
    if (icone.isNull() || icone.availableSizes().isEmpty()) return;
    QApplication::setWindowIcon(icone);
    if (fenetre) fenetre->setWindowIcon(icone);
}

} // namespace veltora
