// The window's keyboard shortcuts, as one table that both binds the keys and fills the
// "Raccourcis" tab, and the help card under it.
#pragma once

#include "controls/card.h"
#include "core/identite.h"
#include "themes/teintes.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

class Pilule;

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

// The host name of a web address ("https://www.orniva.fr/x" gives "www.orniva.fr"); the address
// itself when it has none.
std::string hote_site(const std::string& adresse);

class CarteRaccourcis : public Card {
  public:
    CarteRaccourcis(QWidget* parent, const Palette& theme);
    void apply_theme(const TeintesFenetre& t);
    // Key name and description of each row, the global shortcut last.
    int lignes_affichees() const { return static_cast<int>(touches_.size()); }
    QLabel* touche(int i) const { return touches_[i]; }
    QLabel* description(int i) const { return descriptions_[i]; }
    // The command line's commands, in one line under the keys.
    QLabel* commandes() const { return commandes_; }

  private:
    std::vector<QWidget*> rangees_;
    QLabel *titre_, *note_, *commandes_;
    std::vector<QLabel*> touches_, descriptions_;
};

class CarteAide : public Card {
  public:
    // `ouvrir` opens an address with the system's link opener.
    CarteAide(QWidget* parent, const Palette& theme, const std::string& courriel,
              const std::string& site, std::function<void(const std::string&)> ouvrir);
    void apply_theme(const TeintesFenetre& t);
    Pilule* courriel() const { return courriel_; }
    Pilule* site() const { return site_; }
    QLabel* version() const { return version_; }

  private:
    std::vector<QWidget*> rangees_;
    QLabel *titre_, *note_, *version_;
    Pilule *courriel_, *site_;
};

} // namespace veltora
