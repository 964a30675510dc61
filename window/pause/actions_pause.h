// The action row under a guided break: finish, later, skip, another one.
#pragma once

#include "themes/teintes.h"

#include <QWidget>
#include <functional>

namespace veltora {

class Pilule;

class ActionsPause : public QWidget {
  public:
    struct Actions {
        std::function<void()> terminer, reporter, passer, autre;
    };
    ActionsPause(QWidget* parent, const Palette& theme, Actions actions);
    // "Passer dans %d s" while `reste` seconds of the strict delay run, then "Passer".
    void maj_bouton_passer(int reste);
    void apply_theme(const TeintesFenetre& t);
    Pilule* passer() const { return passer_; }

  private:
    Pilule *terminer_, *reporter_, *passer_, *autre_;
};

} // namespace veltora
