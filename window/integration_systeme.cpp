#include "window/integration_systeme.h"

#include "platform/shared/barre.h"
#include "platform/shared/dock.h"
#include "platform/shared/element_barre.h"
#include "platform/shared/raccourci_global.h"
#include "window/chrome.h"
#include "window/fenetre_principale.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>

namespace veltora {

namespace {
// The shortcut waits for the program's windows and the desktop to settle.
constexpr int DELAI_RACCOURCI_MS = 400;
} // namespace

IntegrationSysteme::IntegrationSysteme(FenetrePrincipale& fenetre, Reglages& reglages,
                                       Timers& timers, std::string ressources, Actions actions)
    : fenetre_(fenetre), reglages_(reglages), timers_(timers), ressources_(std::move(ressources)),
      actions_(std::move(actions)) {
    // What the item's commands do; they run from the event loop, never from its callbacks.
    FileBarre::Ordres ordres = {
        {"basculer_fenetre", [this] { basculer_fenetre(); }},
        {"basculer",
         [this] {
             actions_.stop_glow();
             actions_.toggle();
         }},
        {"passer",
         [this] {
             actions_.stop_glow();
             actions_.skip();
         }},
        {"remettre", actions_.reset},
        {"fenetre", actions_.show_main},
        {"ramener", actions_.ramener},
        {"quitter", actions_.quitter},
    };
    file_barre_ = std::make_unique<FileBarre>(std::move(ordres), [this](std::function<void()> f) {
        QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
    });

    ChromeFenetre& chrome = fenetre_.chrome();
    chrome.ancre_barre = [this]() -> std::optional<QPointF> {
        if (!menubar_) return std::nullopt;
        std::optional<AncreBarre> a = menubar_->ancrage();
        if (!a) return std::nullopt;
        return QPointF(a->x, a->y);
    };
    chrome.activer_application = [] { mettre_au_premier_plan(); };
    // A new theme or phase colour shows on the item even while the timer stands still.
    ecoute_ = reglages_.ecouter([this](const std::string& cle) {
        if (cle == CLE_DARK.nom || cle == CLE_COULEURS_PHASES.nom) refresh_barre();
    });

    raccourci_ = creer_raccourci_global([this] { return reglages_.get(CLE_RACCOURCI_GLOBAL); },
                                        [this] {
                                            // Outside the system's event handling.
                                            timers_.arm(0, [this] { actions_.toggle(); });
                                        });

    if (reglages_.get(CLE_MENUBAR)) set_menubar(true);
    if (reglages_.get(CLE_DISCRET_BARRE)) appliquer_mode_discret();
    raccourci_id_ = timers_.arm(DELAI_RACCOURCI_MS, [this] {
        raccourci_id_ = 0;
        raccourci_->installer();
    });
    brancher_dock(actions_.show_main);
}

IntegrationSysteme::~IntegrationSysteme() {
    reglages_.oublier(ecoute_);
    if (raccourci_id_) timers_.cancel(raccourci_id_);
}

void IntegrationSysteme::fermer() {
    if (raccourci_id_) timers_.cancel(raccourci_id_);
    raccourci_id_ = 0;
    if (raccourci_) raccourci_->retirer();
    if (menubar_) menubar_->destroy();
    menubar_.reset();
}

bool IntegrationSysteme::raccourci_actif() const {
    return raccourci_ && raccourci_->actif();
}

void IntegrationSysteme::raccourci_global(bool on) {
    if (on)
        raccourci_->installer();
    else
        raccourci_->retirer();
}

void IntegrationSysteme::set_menubar(bool on) {
    if (on && !menubar_) {
        menubar_ = creer_element_barre([this](const std::string& c) { file_barre_->demander(c); },
                                       ressources_);
        if (!menubar_ || !menubar_->ok()) {
            menubar_.reset();
            // In memory: saved with the next save of the settings.
            reglages_.poser(CLE_MENUBAR, false);
            return;
        }
        refresh_barre();
    } else if (!on && menubar_) {
        menubar_->destroy();
        menubar_.reset();
    }
}

void IntegrationSysteme::appliquer_mode_discret() {
    const bool discret = reglages_.get(CLE_DISCRET_BARRE);
    // Without a Dock icon and without the item, nothing would lead back to the program.
    if (discret && !menubar_) {
        reglages_.set(CLE_MENUBAR, true);
        set_menubar(true);
    }
    if (!vivre_dans_la_barre(discret) && discret) {
        reglages_.set(CLE_DISCRET_BARRE, false);
    }
}

void IntegrationSysteme::basculer_fenetre_depuis_barre() {
    file_barre_->demander("basculer_fenetre");
}

void IntegrationSysteme::basculer_fenetre() {
    if (fenetre_.chrome().fenetre_visible())
        fenetre_.hide();
    else
        actions_.show_main();
}

void IntegrationSysteme::refresh_barre() {
    if (!menubar_) return;
    const EtatMoteur e = actions_.etat();
    EtatBarre b;
    b.texte = e.clock_text;
    b.phase = id_phase(e.phase);
    b.couleur = actions_.couleur();
    // Whole seconds, as the face shows them: a state that looks the same compares the same.
    b.restant = std::max(0.0, std::trunc(e.remaining + 0.999));
    b.finished = e.finished;
    b.running = e.running;
    b.en_pause = e.en_pause();
    menubar_->refresh(b);
}

} // namespace veltora
