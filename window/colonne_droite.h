// The blocks of the home view's right column: the intention zone on top, then, by mode, the
// rhythm chips and the quick-adjust rail (free timer) or the office banner, and the office row.
#pragma once

#include "core/fichiers.h"
#include "core/seams.h"
#include "themes/teintes.h"

#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace veltora {

class Card;
class PiluleRythme;
class Pilule;
class RailRapide;
class Switch;

inline constexpr const char* INVITE_INTENTION = "Facultatif : écris-le, ou laisse vide";

class ZoneIntention : public QWidget {
  public:
    ZoneIntention(QWidget* parent, const Palette& theme);
    // Never the prompt; trimmed.
    std::string intention_texte() const;
    bool intention_vide() const { return vide_; }
    void montrer_invite_intention();
    void apply_theme(const Palette& p);
    QLineEdit* champ() const { return champ_; }
    // After every change of the field's text.
    std::function<void()> sur_changement;

  protected:
    bool eventFilter(QObject* o, QEvent* e) override;

  private:
    void intention_focus();
    void intention_defocus();
    void encre();
    QLabel* legende_;
    QWidget* boite_;
    QLineEdit* champ_;
    bool vide_ = true;
    Palette theme_;
};

// Chip rows, packed in the column's width.
class ZoneRythmes : public QWidget {
  public:
    static constexpr int LARGEUR = 368;
    static constexpr int ECART = 6;
    ZoneRythmes(QWidget* parent, const Palette& theme);
    // `rythmes` as tous_les_rythmes gives them; `actif` the current one.
    void refresh_rythmes(const Json& rythmes, std::optional<std::size_t> actif,
                         const TeintesFenetre& t);
    const std::vector<PiluleRythme*>& pilules() const { return pilules_; }
    int rangees() const { return int(rangees_.size()); }
    QLabel* titre() const { return titre_; }
    std::function<void(std::size_t)> appliquer;

  private:
    QLabel* titre_;
    QVBoxLayout* pile_;
    std::vector<QWidget*> rangees_;
    std::vector<PiluleRythme*> pilules_;
};

class ZoneRapide : public QWidget {
  public:
    ZoneRapide(QWidget* parent, const Palette& theme, std::function<void(int)> ajuster);
    void refresh_rapide(const std::string& titre, const std::string& valeur);
    void apply_theme(const TeintesFenetre& t);
    QLabel* titre() const { return titre_; }
    RailRapide* rail() const { return rail_; }

  private:
    QLabel* titre_;
    RailRapide* rail_;
};

// The office row: 40 px, badge, name and switch on a rounded card-coloured band.
class LigneBureau : public QWidget {
  public:
    static constexpr int HAUTEUR = 40;
    LigneBureau(QWidget* parent, Timers& timers, const Clock& clock, const Palette& theme,
                bool actif, std::function<void(bool)> basculer);
    void peindre_badge_bureau(bool actif, const std::string& teinte);
    void apply_theme(const Palette& p, const std::string& accent, const std::string& teinte_dej);
    Switch* interrupteur() const { return switch_; }
    const QString& badge() const { return badge_; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    Switch* switch_;
    QLabel* nom_;
    QString badge_ = QStringLiteral("Inactif");
    std::string teinte_;
    Palette theme_;
};

class BandeauBureau : public QWidget {
  public:
    BandeauBureau(QWidget* parent, const Palette& theme);
    void apply_theme(const Palette& p, const std::string& accent, const std::string& teinte_dej);
    Pilule* modifier() const { return modifier_; }
    Pilule* revenir() const { return revenir_; }
    std::function<void()> sur_modifier, sur_revenir;

  private:
    Card* carte_;
    QLabel *titre_, *texte_;
    Pilule *modifier_, *revenir_;
};

} // namespace veltora
