// The main window: one fixed-width page with the header and two views that take turns under it,
// the home view and the settings view. Both are built once; switching only shows one and hides
// the other. The window's own keys are bound here; what they do belongs to the application.
#pragma once

#include "core/seams.h"
#include "themes/teintes.h"

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace veltora {

class ChromeFenetre;
class Entete;
class VueAccueil;
class VueReglages;

class FenetrePrincipale : public QWidget {
  public:
    // `epuree`: no title bar (dragged by the header and title), still taking the keyboard.
    FenetrePrincipale(Timers& timers, const Clock& clock, const Palette& theme, bool epuree);
    ~FenetrePrincipale() override;

    bool reglages_ouverts() const;
    void montrer_reglages();
    void cacher_reglages();
    void basculer_reglages();

    // Colours for everything the window holds.
    void apply_theme(const TeintesFenetre& t);

    // A key (Qt::Key_...) pressed without Ctrl, Alt or Meta runs `action`; Shift makes no
    // difference. Keys a focused text field uses never reach here.
    void lier_touche(int cle, std::function<void()> action);

    Entete* entete() const { return entete_; }
    VueAccueil* accueil() const { return accueil_; }
    VueReglages* reglages() const { return reglages_; }
    ChromeFenetre& chrome() const { return *chrome_; }
    bool epuree() const { return epuree_; }

    // Called before the settings view shows, so that what it holds can be made at first need.
    std::function<void()> avant_reglages;

    // The window manager's close request.
    std::function<void()> sur_fermeture;

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The window takes the keys but draws no focus of its own: gaining or losing it repaints
    // nothing (a plain widget would repaint itself whole each time).
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}

  private:
    bool epuree_;
    Entete* entete_;
    VueAccueil* accueil_;
    VueReglages* reglages_;
    ChromeFenetre* chrome_;
    std::map<int, std::function<void()>> touches_;
};

} // namespace veltora
