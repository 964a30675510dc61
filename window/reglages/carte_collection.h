// The card of the "Pauses" tab that presents the content collection.
#pragma once

#include "window/reglages/carte_reglage.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

class LienTexte;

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

class CarteCollection : public CarteReglage {
  public:
    // `ouvrir_site` opens the maker's site.
    CarteCollection(QWidget* parent, const Palette& theme, std::function<void()> ouvrir_site);
    void apply_theme(const TeintesFenetre& t) override;
    LienTexte* lien() const { return lien_; }

  private:
    BadgeCollection* badge_;
    QLabel *titre_, *description_;
    std::vector<QLabel*> mots_;
    std::vector<QWidget*> filets_;
    LienTexte* lien_;
};

} // namespace veltora
