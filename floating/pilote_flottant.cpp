/*
 * Builds and removes the floating timer as its setting says, and keeps its look, place and
 * settings card in step with the other settings. Changes arrive through one listener: the on/off
 * key creates or tears down the timer, and the remaining keys go to whichever of the card, timer
 * and strip exist. Where the timer's window gets no pointer events of its own, a strip laid over
 * it is made too, and a poll that rearms itself shows and hides that strip.
 */
#include "floating/pilote_flottant.h"

#include "floating/carte_flottant.h"
#include "floating/overlay.h"
#include "floating/poignee.h"
#include "platform/shared/fenetre_native.h"
#include "themes/couleurs.h"
#include "themes/nom_theme.h"
#include "window/vue_reglages.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace veltora {

PiloteFlottant::PiloteFlottant(Reglages& reglages, Timers& timers, Liens liens,
                               const Capacites& capacites, bool mouvement_reduit)
    : reglages_(reglages), timers_(timers), liens_(std::move(liens)),
      evenements_propres_(capacites.clics_fenetre_transparente),
      // on the overlay layer, the timer goes where it is asked
      placement_libre_(capacites.placement_libre || bool(capacites.couches)),
      mouvement_reduit_(mouvement_reduit), couches_(capacites.couches) {
    ecoute_ = reglages_.ecouter([this](const std::string& cle) { reglage_change(cle); });
    // The listener reports later changes, so a timer already switched on in the settings has to be
    // built here.
    if (reglages_.get(CLE_OVERLAY)) set_overlay(true);
}

// The listener and the pending poll both capture this, so both are withdrawn before the members
// are destroyed.
PiloteFlottant::~PiloteFlottant() {
    reglages_.oublier(ecoute_);
    stop_poll();
}

void PiloteFlottant::construire_carte(VueReglages& vue) {
    CarteFlottant::Actions actions;
    actions.ramener = [this] { ramener_minuteur(); };
    actions.basculer_theme = liens_.basculer_theme;
    // Worked out at each call, so the colour follows the current theme, phase and settings.
    actions.accent = [this] {
        return couleur_phase(nom_theme(reglages_), id_phase(liens_.etat().phase),
                             &reglages_.json());
    };
    carte_ = new CarteFlottant(nullptr, reglages_, std::move(actions),
                               palette_theme(nom_theme(reglages_)));
    vue.placer_carte("flottant", carte_);
}

void PiloteFlottant::reglage_change(const std::string& cle) {
    if (cle == CLE_OVERLAY.nom) {
        set_overlay(reglages_.get(CLE_OVERLAY));
        return;
    }
    const bool couleurs = cle == CLE_DARK.nom || cle == CLE_COULEURS_PHASES.nom;
    // The card is recoloured even while the timer is off; the steps after it need an overlay.
    if (carte_ && couleurs) carte_->apply_theme(palette_theme(nom_theme(reglages_)));
    if (!overlay_) return;
    if (couleurs) overlay_->apply_theme();
    if (cle == CLE_OVERLAY_TAILLE.nom || cle == CLE_OVERLAY_ALPHA.nom ||
        cle == CLE_OVERLAY_FORME.nom || cle == CLE_OVERLAY_POLICE.nom ||
        cle == CLE_OVERLAY_COULEUR.nom) {
        overlay_->appliquer_reglages();
        // These settings can change the timer's rectangle, which the strip has to match again.
        if (strip_) strip_->se_placer();
        remember_overlay_pos();
    }
}

// Asking for the state already in place does nothing, so a repeated call does not rebuild the
// timer.
void PiloteFlottant::set_overlay(bool on) {
    if (on && !overlay_) {
        Overlay::Liens liens;
        liens.etat = liens_.etat;
        liens.theme_name = [this] { return nom_theme(reglages_); };
        liens.toggle = liens_.toggle;
        liens.show_main = liens_.show_main;
        liens.stop_glow = liens_.stop_glow;
        liens.deplacement_fini = [this] {
            remember_overlay_pos();
            if (liens_.sauver) liens_.sauver();
        };
        overlay_ = std::make_unique<Overlay>(reglages_, std::move(liens), evenements_propres_,
                                             placement_libre_, couches_);
        if (!evenements_propres_) {
            strip_ = std::make_unique<ControlStrip>(*overlay_, mouvement_reduit_);
            // Set once strip_ exists, since the callback dereferences it without a check.
            overlay_->sur_deplacement = [this](QPoint p) { strip_->se_placer(p); };
        }
        refresh_overlay(true);
        if (strip_) poll_pointer();
    } else if (!on && overlay_) {
        // The position is read while the window still exists; the strip then goes first because it
        // holds a reference to the timer.
        remember_overlay_pos();
        stop_poll();
        strip_.reset();
        overlay_.reset();
    }
}

// Writes the setting alone: the listener then calls set_overlay, so the switch has one path.
void PiloteFlottant::basculer_overlay() {
    reglages_.set(CLE_OVERLAY, !reglages_.get(CLE_OVERLAY));
}

void PiloteFlottant::remember_overlay_pos() {
    // Where the compositor places the window, its position says nothing of the user's choice.
    if (!overlay_ || !placement_libre_) return;
    // In memory only: the callers save when they need to.
    reglages_.poser(CLE_OVERLAY_POS, texte_position(overlay_->x(), overlay_->y()));
}

void PiloteFlottant::refresh_overlay(bool force) {
    if (!overlay_) return;
    if (force)
        overlay_->apply_theme();
    else
        overlay_->on_tick();
}

void PiloteFlottant::ramener_minuteur() {
    if (!overlay_ || !placement_libre_) return;
    QPoint pointeur = QCursor::pos();
    QScreen* principal = QGuiApplication::primaryScreen();
    QSize defaut = principal ? principal->geometry().size() : QSize(1440, 900);
    BornesEcran e =
        ecran_sous_le_pointeur(pointeur.x(), pointeur.y(), defaut.width(), defaut.height());
    auto [x, y] = position_sur_ecran(e.x, e.y, e.largeur, overlay_->mesures().L_TOTAL, 120);
    overlay_->move(x, y);
    overlay_->stay_on_top();
    // A short sharp flash where it lands.
    overlay_->survol(true);
    // With the overlay as context, Qt drops the delayed call if the timer is removed within the
    // 1.4 seconds.
    Overlay* o = overlay_.get();
    QTimer::singleShot(1400, o, [o] { o->survol(o->survole()); });
    remember_overlay_pos();
    if (liens_.sauver) liens_.sauver();
    if (strip_) strip_->se_placer();
}

void PiloteFlottant::stop_poll() {
    if (poll_id_) timers_.cancel(poll_id_);
    poll_id_ = 0;
}

void PiloteFlottant::poll_pointer() {
    // The timer that led here has fired, so its id is forgotten and stop_poll will not cancel a
    // spent one. Returning just below without arming another ends the poll.
    poll_id_ = 0;
    if (!overlay_ || !strip_) return;
    const QPoint p = QCursor::pos();
    // Both ends count as inside: with left 100 and width 50, x from 100 through 150 is accepted.
    auto dedans = [&p](const QRect& r) {
        return r.left() <= p.x() && p.x() <= r.left() + r.width() && r.top() <= p.y() &&
               p.y() <= r.top() + r.height();
    };
    bool dessus =
        dedans(overlay_->rect_ecran()) || (strip_->visible() && dedans(strip_->rect_ecran()));
    // The strip stays up while a press is in progress, so a drag that outruns the window does not
    // lose the widget receiving its events.
    if (dessus && !strip_->visible())
        strip_->montrer();
    else if (!dessus && strip_->visible() && !overlay_->presse())
        strip_->cacher();
    if (liens_.au_sondage) liens_.au_sondage();
    // Armed last: if au_sondage has just removed the timer, the next pass finds no overlay and
    // stops there.
    poll_id_ = timers_.arm(250, [this] { poll_pointer(); });
}

} // namespace veltora
