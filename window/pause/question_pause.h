// The check-in question that opens a guided break: what tires, as six tiles.
#pragma once

#include "themes/teintes.h"

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

class QLabel;

namespace veltora {

class CaseEtat;

class QuestionPause : public QWidget {
  public:
    // `choisir` receives the key of the tile pressed.
    QuestionPause(QWidget* parent, const Palette& theme,
                  std::function<void(const std::string&)> choisir);
    // No tile marked, or only that one.
    void effacer();
    void marquer(const std::string& cle, const std::string& accent);
    void apply_theme(const TeintesFenetre& t);
    QLabel* sous_titre() const { return sous_titre_; }

  private:
    QLabel *titre_, *sous_titre_;
    std::vector<CaseEtat*> cases_;
};

} // namespace veltora
