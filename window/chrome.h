// How the main window behaves on the desktop: its height always following its content (one
// resize per burst of changes), showing, placing and raising it, the redraws around its first
// show, dragging it by handles when it has no title bar, and its icon.
#pragma once

#include "core/seams.h"
#include "platform/shared/capacites.h"

#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace veltora {

class ChromeFenetre : public QObject {
  public:
    static constexpr int DELAI_PREMIERE_PEINTURE_MS = 150;
    static constexpr int DELAI_PREMIERE_HAUTEUR_MS = 220;
    static constexpr int DELAI_OMBRE_MS = 60;
    // Deeper than the window's nesting of layouts.
    static constexpr int NIVEAUX_MAX = 16;

    // `epuree`: the window has no title bar (its shadow follows its size).
    ChromeFenetre(QWidget* fenetre, Timers& timers, bool epuree);
    ~ChromeFenetre() override;

    // Makes the window 680 wide and as high as its content once the current burst of changes is
    // over: at most one adjustment waits, and it runs when the event loop is next free. A change
    // of the content's layout asks for one by itself.
    void ajuster_hauteur();
    // After regions were shown or hidden: the height follows and everything repaints.
    void forcer_repeinture();
    // Shown and not minimised.
    bool fenetre_visible() const;
    // Show, place under the menu-bar icon when there is one, raise, activate, focus, redraw.
    void show_main();
    // Show even when hidden, raise, and keep above every window for 1200 ms.
    void raise_window();
    // Shown and raised with a full redraw, shortly after start-up.
    void first_paint();
    // Under the menu-bar icon; false (the window stays put) without an anchor.
    bool poser_sous_la_barre();
    // The first paint at 150 ms and the first height at 220 ms.
    void armer_demarrage();

    int hauteur_voulue() const;
    int redimensionnements() const { return redimensionnements_; }
    bool ajustement_en_attente() const { return ajustement_ != 0; }
    bool au_dessus() const { return au_dessus_ != 0; }

    // The menu-bar icon's centre and bottom on screen, when there is a menu-bar item.
    std::function<std::optional<QPointF>()> ancre_barre;
    // Makes the application the active one (needed without a Dock icon).
    std::function<void()> activer_application;
    // Forget the whole display cache and redraw the timer face.
    std::function<void()> redessiner;
    // The window became visible: redraw the timer face.
    std::function<void()> on_shown;
    // The native shadow of a window without title bar, after a size change.
    std::function<void()> rafraichir_ombre;

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    void appliquer_hauteur();
    void laisser_la_taille();
    void garder_dessus(bool oui);

    QWidget* fenetre_;
    Timers& timers_;
    bool epuree_;
    Timers::Id ajustement_ = 0, au_dessus_ = 0, ombre_ = 0, demarrage_[2] = {0, 0};
    int redimensionnements_ = 0;
    bool en_cours_ = false;
    // The window has had a drawing pass since it was made.
    bool peinte_ = false;
};

// Dragging any handle with the first button moves `fenetre`; one pointer position is shared by
// all handles. The handles keep their own behaviour.
void rendre_deplacable(QWidget* fenetre, const std::vector<QWidget*>& poignees);

// The window icon from the resource folder, given to every top-level window; nothing when the
// file is missing or unreadable.
void set_window_icon(QWidget* fenetre, const Capacites& c, const std::string& ressources);

} // namespace veltora
