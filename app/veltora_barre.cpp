// The application's side of the status item (menu bar or tray), of its command queue and of the
// global shortcut.
#include "app/veltora.h"

#include "platform/shared/barre.h"
#include "platform/shared/element_barre.h"
#include "platform/shared/raccourci_global.h"
#include "window/chrome.h"
#include "window/fenetre_principale.h"
#include "window/presentateur.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>

namespace veltora {

namespace {
// The shortcut waits for the program's windows and the desktop to settle.
constexpr int DELAI_RACCOURCI_MS = 400;
} // namespace

void Veltora::construire_barre() {
    // What the item's commands do; they run from the event loop, never from its callbacks.
    FileBarre::Ordres ordres = {
        {"basculer_fenetre", [this] { basculer_fenetre(); }},
        {"basculer",
         [this] {
             stop_glow();
             toggle();
         }},
        {"passer",
         [this] {
             stop_glow();
             skip();
         }},
        {"remettre", [this] { reset(); }},
        {"fenetre", [this] { show_main(); }},
        {"ramener", [this] { ramener_minuteur(); }},
        {"quitter", [this] { quit_app(); }},
    };
    file_barre_ = std::make_unique<FileBarre>(std::move(ordres), [this](std::function<void()> f) {
        QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
    });

    presentateur_->sur_barre = [this] { refresh_barre(); };
    ChromeFenetre& chrome = win_->chrome();
    chrome.ancre_barre = [this]() -> std::optional<QPointF> {
        if (!menubar_) return std::nullopt;
        std::optional<AncreBarre> a = menubar_->ancrage();
        if (!a) return std::nullopt;
        return QPointF(a->x, a->y);
    };
    chrome.activer_application = [] { mettre_au_premier_plan(); };
    // A new theme or phase colour shows on the item even while the timer stands still.
    reglages_.ecouter([this](const std::string& cle) {
        if (cle == CLE_DARK.nom || cle == CLE_COULEURS_PHASES.nom) refresh_barre();
    });

    sur_menubar = [this](bool on) { set_menubar(on); };
    sur_discret_barre = [this](bool) { appliquer_mode_discret(); };
    raccourci_ = creer_raccourci_global([this] { return reglages_.get(CLE_RACCOURCI_GLOBAL); },
                                        [this] {
                                            // Outside the system's event handling.
                                            env_.timers.arm(0, [this] { toggle(); });
                                        });
    sur_raccourci_global = [this](bool on) {
        if (on)
            raccourci_->installer();
        else
            raccourci_->retirer();
    };

    if (reglages_.get(CLE_MENUBAR)) set_menubar(true);
    if (reglages_.get(CLE_DISCRET_BARRE)) appliquer_mode_discret();
    raccourci_id_ = env_.timers.arm(DELAI_RACCOURCI_MS, [this] {
        raccourci_id_ = 0;
        raccourci_->installer();
    });
}

void Veltora::fermer_barre() {
    if (raccourci_id_) env_.timers.cancel(raccourci_id_);
    raccourci_id_ = 0;
    if (raccourci_) raccourci_->retirer();
    if (menubar_) menubar_->destroy();
    menubar_.reset();
}

void Veltora::set_menubar(bool on) {
    if (on && !menubar_) {
        menubar_ = creer_element_barre([this](const std::string& c) { file_barre_->demander(c); },
                                       ressources_);
        if (!menubar_ || !menubar_->ok()) {
            menubar_.reset();
            // In memory: saved with the next save of the settings.
            Json cfg = reglages_.json();
            ecrire(cfg, CLE_MENUBAR, false);
            reglages_.remplacer(std::move(cfg));
            return;
        }
        refresh_barre();
    } else if (!on && menubar_) {
        menubar_->destroy();
        menubar_.reset();
    }
}

void Veltora::appliquer_mode_discret() {
    const bool discret = reglages_.get(CLE_DISCRET_BARRE);
    // Without a Dock icon and without the item, nothing would lead back to the program.
    if (discret && !menubar_) {
        reglages_.set(CLE_MENUBAR, true);
        set_menubar(true);
        refresh_toggles();
    }
    if (!vivre_dans_la_barre(discret) && discret) {
        reglages_.set(CLE_DISCRET_BARRE, false);
        refresh_toggles();
    }
}

void Veltora::basculer_fenetre_depuis_barre() {
    file_barre_->demander("basculer_fenetre");
}

void Veltora::basculer_fenetre() {
    if (!win_) return;
    if (win_->chrome().fenetre_visible())
        win_->hide();
    else
        show_main();
}

void Veltora::refresh_barre() {
    if (!menubar_ || !moteur_) return;
    const EtatMoteur& e = moteur_->etat();
    EtatBarre b;
    b.texte = e.clock_text;
    b.phase = id_phase(e.phase);
    b.couleur = couleur_alerte();
    // Whole seconds, as the face shows them: a state that looks the same compares the same.
    b.restant = std::max(0.0, std::trunc(e.remaining + 0.999));
    b.finished = e.finished;
    b.running = e.running;
    b.en_pause = e.en_pause();
    menubar_->refresh(b);
}

} // namespace veltora
