// The settings cards this window builds itself: durations, the three switch cards, the user's
// rhythms and the office day.
#pragma once

#include "controls/card.h"
#include "core/fichiers.h"
#include "core/seams.h"
#include "themes/couleurs.h"

#include <QWidget>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QGridLayout;

namespace veltora {

class RailRapide;
class Switch;
class Pilule;

// A row whose every part (texts included) answers a press with one action.
class LigneCliquable : public QWidget {
  public:
    explicit LigneCliquable(QWidget* parent) : QWidget(parent) {}
    std::function<void()> sur_clic;

  protected:
    void mousePressEvent(QMouseEvent* e) override;
};

struct OptionAlerte {
    const char* cle;
    const char* titre;
    const char* detail;
};
// Not a setting: this row's switch shows and sets the system's own autostart entry.
inline constexpr const char* CLE_DEMARRAGE_SESSION = "demarrage_session";
struct GroupeAlertes {
    const char* titre;
    std::vector<OptionAlerte> options;
};
const std::vector<GroupeAlertes>& GROUPES_ALERTES();

class CarteDurees : public Card {
  public:
    CarteDurees(QWidget* parent, const Palette& theme,
                std::function<void(const std::string&, int)> ajuster);
    // Values from the settings; captions muted while locked.
    void rafraichir(const Json& cfg, bool verrou);
    void apply_theme(const Palette& p);
    RailRapide* rail(std::size_t i) const { return rails_[i]; }
    QLabel* libelle(std::size_t i) const { return libelles_[i]; }

  private:
    QLabel* titre_;
    std::array<QLabel*, 4> libelles_{};
    std::array<RailRapide*, 4> rails_{};
    Palette theme_;
    bool verrou_ = false;
};

class CarteOptions : public Card {
  public:
    CarteOptions(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme,
                 const GroupeAlertes& groupe, std::function<void(const std::string&, bool)> flip);
    const std::map<std::string, Switch*>& switches() const { return switches_; }
    void apply_theme(const Palette& p, const std::string& accent);

  private:
    QLabel* titre_;
    std::vector<QLabel*> titres_, details_;
    std::map<std::string, Switch*> switches_;
};

class CarteFavoris : public Card {
  public:
    CarteFavoris(QWidget* parent, const Palette& theme);
    // Rebuilds the list from the settings.
    void rafraichir(const Json& cfg);
    void apply_theme(const Palette& p, const std::string& accent);
    const std::vector<QLineEdit*>& champs() const { return champs_; }
    const std::vector<Pilule*>& retirer() const { return retirer_; }
    Pilule* enregistrer() const { return enregistrer_; }

    std::function<void(std::size_t, const std::string&)> sur_renommer;
    std::function<void(std::size_t)> sur_oublier;
    std::function<void()> sur_enregistrer;

  private:
    void teindre_liste();
    QLabel *titre_, *texte_;
    QWidget* liste_;
    QVBoxLayout* pile_;
    Pilule* enregistrer_;
    std::vector<QWidget*> lignes_;
    std::vector<QLineEdit*> champs_;
    std::vector<QLabel*> minutes_;
    std::vector<Pilule*> retirer_;
    QLabel* vide_ = nullptr;
    Palette theme_;
    std::string accent_;
};

// The office fields, in grid order: key, caption, width in characters.
struct ChampBureau {
    const char* cle;
    const char* legende;
    int largeur;
};
const std::array<ChampBureau, 6>& CHAMPS_BUREAU();

class CarteBureau : public Card {
  public:
    CarteBureau(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme,
                const Json& cfg);
    // The separator and fields, shown in office mode only.
    void montre_bureau(bool on);
    // Fields disabled while a series runs.
    void set_saisie(bool permise);
    void apply_theme(const Palette& p, const std::string& accent);
    Switch* interrupteur() const { return switch_; }
    QLineEdit* champ(const std::string& cle) const;
    bool champs_visibles() const;

    std::function<void(bool)> sur_switch;
    std::function<void(const std::string&, const std::string&)> sur_champ;

  private:
    QLabel *titre_, *description_, *badge_;
    Switch* switch_;
    QWidget *separateur_, *grille_;
    std::vector<QLabel*> legendes_;
    std::map<std::string, QLineEdit*> champs_;
    Palette theme_;
};

} // namespace veltora
