// Windows and Linux: a tray icon (the notification area; StatusNotifierItem or XEmbed on Linux)
// with the minutes drawn in it and the countdown in its tooltip.
#include "platform/shared/element_barre.h"
#include "platform/shared/icone_barre.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>
#include <memory>

namespace veltora {

namespace {

class ElementBarreQt final : public ElementBarre {
  public:
    explicit ElementBarreQt(Demande demander) : demander_(std::move(demander)) {
        if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
        menu_ = std::make_unique<QMenu>();
        for (const EntreeMenuBarre& e : ENTREES_MENU_BARRE()) {
            if (e.commande.empty()) {
                menu_->addSeparator();
                continue;
            }
            QAction* a = menu_->addAction(QString::fromStdString(e.libelle));
            QObject::connect(a, &QAction::triggered, menu_.get(),
                             [this, c = e.commande] { demander_(c); });
            if (!bascule_) bascule_ = a;
        }
        icone_ = std::make_unique<QSystemTrayIcon>();
        icone_->setContextMenu(menu_.get());
        // The right button opens the menu by itself; the left one toggles the window.
        QObject::connect(icone_.get(), &QSystemTrayIcon::activated, icone_.get(),
                         [this](QSystemTrayIcon::ActivationReason r) {
                             if (r == QSystemTrayIcon::Trigger) demander_("basculer_fenetre");
                         });
        ok_ = true;
    }
    ~ElementBarreQt() override { destroy(); }

    std::optional<AncreBarre> ancrage() const override {
        if (!icone_) return std::nullopt;
        // Until the tray host has taken the icon in, it claims the screen's corner.
        const QRect g = icone_->geometry();
        if (!g.isValid() || g.topLeft().isNull()) return std::nullopt;
        return ancre_valide(g.x() + g.width() / 2.0, g.y() + g.height(), g.width());
    }

    void destroy() override {
        ok_ = false;
        if (icone_) icone_->hide();
        icone_.reset();
        menu_.reset();
        bascule_ = nullptr;
    }

  protected:
    void afficher(const EtatBarre& e) override {
        if (!icone_) return;
        // The picture changes with the minute and the colour only, not with every second.
        std::string minutes = texte_icone(e.restant);
        if (minutes != minutes_ || e.couleur != couleur_) {
            minutes_ = minutes;
            couleur_ = e.couleur;
            icone_->setIcon(icone_barre(minutes_, couleur_));
        }
        const QString bulle = QString::fromStdString(info_bulle_barre(e));
        if (icone_->toolTip() != bulle) icone_->setToolTip(bulle);
        const QString libelle = QString::fromStdString(libelle_bascule(e.running, e.finished));
        if (bascule_ && bascule_->text() != libelle) bascule_->setText(libelle);
        if (!icone_->isVisible()) icone_->show();
    }

  private:
    Demande demander_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icone_;
    QAction* bascule_ = nullptr;
    std::string minutes_, couleur_;
};

} // namespace

std::unique_ptr<ElementBarre> creer_element_barre(ElementBarre::Demande demander,
                                                  const std::string& /*ressources*/) {
    return std::make_unique<ElementBarreQt>(std::move(demander));
}

bool vivre_dans_la_barre(bool /*discret*/) {
    return false;
}

void mettre_au_premier_plan() {}

} // namespace veltora
