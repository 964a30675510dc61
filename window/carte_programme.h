// The two cards of the "Pauses" tab: the one presenting the content collection, and the one that
// starts, follows and stops the seven-day programme.
#pragma once

#include "breaks/programme.h"
#include "controls/card.h"
#include "themes/teintes.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

class LienTexte;
class Pilule;

// Honey: the collection's badge.
std::string couleur_miel(const std::string& theme_name);

// The "Collection" badge: a tinted pill with a honey dot and its word.
class BadgeCollection : public QWidget {
  public:
    explicit BadgeCollection(QWidget* parent);
    void apply_theme(const Palette& theme, const std::string& miel);

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    Palette theme_;
    std::string miel_;
};

class CarteCollection : public Card {
  public:
    // `ouvrir_site` opens the maker's site.
    CarteCollection(QWidget* parent, const Palette& theme, std::function<void()> ouvrir_site);
    void apply_theme(const TeintesFenetre& t, const std::string& theme_name);
    LienTexte* lien() const { return lien_; }

  private:
    BadgeCollection* badge_;
    std::vector<QWidget*> rangees_;
    QLabel *titre_, *description_;
    std::vector<QLabel*> mots_;
    std::vector<QWidget*> filets_;
    LienTexte* lien_;
};

class CarteDuProgramme : public Card {
  public:
    CarteDuProgramme(QWidget* parent, const Palette& theme, std::function<void()> basculer,
                     std::function<void()> ouvrir_site);
    // The texts of the moment; none hides the card (no programme ships).
    void remplir(const std::optional<CarteProgramme>& textes);
    // The pill's accent is the short break's colour.
    void apply_theme(const TeintesFenetre& t);

    QLabel* detail() const { return detail_; }
    QLabel* exercice() const { return exercice_; }
    Pilule* bouton() const { return bouton_; }

  private:
    std::vector<QWidget*> rangees_;
    QLabel *titre_, *detail_, *exercice_;
    Pilule* bouton_;
    LienTexte* site_;
};

} // namespace veltora
