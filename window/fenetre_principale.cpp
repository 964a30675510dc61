/*
 * Stacks the header and the two views in one page and routes keys and close requests to actions
 * set from outside. The header's settings link goes through basculer_reglages to the same two
 * methods that callers can use directly; they swap the views, then change the link's label, then
 * have the chrome repaint. The settings view's own hidden state tells which view is open, so no
 * separate flag has to be kept in step.
 */
#include "window/fenetre_principale.h"

#include "window/chrome.h"
#include "window/elements.h"
#include "window/entete.h"
#include "window/geometrie.h"
#include "window/vue_accueil.h"
#include "window/vue_reglages.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace veltora {

FenetrePrincipale::FenetrePrincipale(Timers& timers, const Clock& clock, const Palette& theme,
                                     bool epuree)
    : QWidget(nullptr), epuree_(epuree) {
    if (epuree_) setWindowFlag(Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Veltora"));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    setAutoFillBackground(true);
    encrer(this, theme.text, theme.bg);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(MARGE_FENETRE, MARGE_HAUT, MARGE_FENETRE, MARGE_HAUT);
    page->setSpacing(0);
    entete_ = new Entete(this, theme);
    accueil_ = new VueAccueil(this, timers, clock, theme);
    reglages_ = new VueReglages(this, theme);
    // Hidden before the page is first measured below, so the window starts on the home view.
    reglages_->hide();
    page->addWidget(entete_);
    page->addWidget(accueil_);
    page->addWidget(reglages_);

    chrome_ = new ChromeFenetre(this, timers, epuree_);
    entete_->sur_reglages = [this] { basculer_reglages(); };
    reglages_->apres_changement = [this] { chrome_->forcer_repeinture(); };
    if (epuree_) rendre_deplacable(this, {entete_, entete_->titre()});

    // Fixed width from the start; the height follows the content.
    setFixedSize(LARGEUR_FENETRE, chrome_->hauteur_voulue());
}

FenetrePrincipale::~FenetrePrincipale() = default;

bool FenetrePrincipale::reglages_ouverts() const {
    // isHidden looks at the view's own flag, so the answer holds even while the window itself is
    // not shown; isVisible would be false then.
    return !reglages_->isHidden();
}

void FenetrePrincipale::montrer_reglages() {
    if (reglages_ouverts()) return;
    if (avant_reglages) avant_reglages();
    // One view goes before the other comes, so the layout does not have to fit both at once.
    accueil_->hide();
    reglages_->show();
    entete_->marquer_reglages(true);
    chrome_->forcer_repeinture();
}

void FenetrePrincipale::cacher_reglages() {
    if (!reglages_ouverts()) return;
    reglages_->hide();
    accueil_->show();
    entete_->marquer_reglages(false);
    chrome_->forcer_repeinture();
}

void FenetrePrincipale::basculer_reglages() {
    if (reglages_ouverts())
        cacher_reglages();
    else
        montrer_reglages();
}

void FenetrePrincipale::apply_theme(const TeintesFenetre& t) {
    encrer(this, t.palette.text, t.palette.bg);
    entete_->apply_theme(t);
    accueil_->apply_theme(t);
    reglages_->apply_theme(t);
}

void FenetrePrincipale::lier_touche(int cle, std::function<void()> action) {
    // Binding a key again replaces its earlier action.
    touches_[cle] = std::move(action);
}

void FenetrePrincipale::keyPressEvent(QKeyEvent* e) {
    auto it = touches_.find(e->key());
    // Unbound keys and combinations go to the base class: with Space bound, Ctrl+Space does not
    // run its action.
    if (it == touches_.end() ||
        (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        QWidget::keyPressEvent(e);
        return;
    }
    e->accept();
    if (it->second) it->second();
}

void FenetrePrincipale::closeEvent(QCloseEvent* e) {
    // The application decides whether closing hides or quits.
    e->ignore();
    // The ignored event keeps the window open, so without a handler a close request has no effect.
    if (sur_fermeture) sur_fermeture();
}

} // namespace veltora
