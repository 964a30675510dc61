// The window's keyboard shortcuts, as one table that both binds the keys and fills the
// "Raccourcis" tab.
#pragma once

#include "themes/teintes.h"
#include "window/reglages/carte_reglage.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

struct Raccourci {
    int touche;              // Qt::Key_...; letters are bound in both cases
    const char* noms;        // the key sequences bound, as the toolkit names them
    const char* affiche;     // the key as shown
    const char* description; // as shown
    const char* operation;   // what the application runs
};

// The eight window keys, in the order they are listed.
const std::array<Raccourci, 8>& RACCOURCIS();

struct RaccourciGlobal {
    const char* affiche;
    const char* description;
};
inline constexpr RaccourciGlobal RACCOURCI_GLOBAL = {
    "Ctrl + Alt + P", "Démarrer ou mettre en pause depuis n'importe quelle application"};
// Where the desktop gives the program no global key, how to get one all the same.
inline constexpr const char* RACCOURCI_A_LIER =
    "Sous Wayland, associe Ctrl + Alt + P à la commande veltora --basculer dans les réglages "
    "clavier du bureau.";

class CarteRaccourcis : public CarteReglage {
  public:
    CarteRaccourcis(QWidget* parent, const Palette& theme);
    void apply_theme(const TeintesFenetre& t) override;
    // Key name and description of each row, the global shortcut last.
    int lignes_affichees() const { return static_cast<int>(touches_.size()); }
    QLabel* touche(int i) const { return touches_[i]; }
    QLabel* description(int i) const { return descriptions_[i]; }
    // The command line's commands, in one line under the keys.
    QLabel* commandes() const { return commandes_; }
    // Asked each time the card shows: the global key does not work by itself, and the card says
    // how to bind it in the desktop's settings rather than claim it.
    std::function<bool()> a_lier_au_bureau;
    void montrer_raccourci_global(bool a_lier);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    QLabel *titre_, *note_, *commandes_;
    std::vector<QLabel*> touches_, descriptions_;
};

} // namespace veltora
