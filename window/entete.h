// The header across the page: the title dot and title on the left; the settings link, "Reduire"
// and "Quitter" on the right.
#pragma once

#include "themes/teintes.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace veltora {

class LienEntete;
class LienTexte;
class Pastille;

class Entete : public QWidget {
  public:
    Entete(QWidget* parent, const Palette& theme);

    // The settings link reads "Accueil" with the house while the settings are open.
    void marquer_reglages(bool ouverts);
    // The dot stays empty unless a colour is given (during a break).
    void set_point(std::optional<std::string> couleur);
    // A short line beside the title ("Pause après l'appel"); hidden when empty.
    void set_note(const std::string& texte);
    void apply_theme(const TeintesFenetre& t);

    Pastille* point() const { return point_; }
    QLabel* titre() const { return titre_; }
    QLabel* note() const { return note_; }
    LienEntete* lien() const { return lien_; }
    LienTexte* reduire() const { return reduire_; }
    LienTexte* quitter() const { return quitter_; }

    std::function<void()> sur_reglages, sur_reduire, sur_quitter;

  private:
    Pastille* point_;
    QLabel* titre_;
    QLabel* note_;
    LienEntete* lien_;
    LienTexte *reduire_, *quitter_;
    std::optional<std::string> couleur_point_;
};

} // namespace veltora
