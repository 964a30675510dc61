// Binds a switch to the system's autostart entry: a flip writes or removes the entry, and each
// time the switch shows it reads the truth back from the system (an entry removed by hand, or
// turned off in the desktop's settings, shows off).
#pragma once

#include "platform/shared/demarrage_auto.h"

#include <QObject>
#include <memory>

namespace veltora {

class Switch;

class LienDemarrage : public QObject {
  public:
    // Owned by the switch.
    LienDemarrage(Switch* s, std::unique_ptr<DemarrageAuto> demarrage);
    // Sets the switch from the system.
    void relire();

  protected:
    bool eventFilter(QObject* objet, QEvent* e) override;

  private:
    Switch* switch_;
    std::unique_ptr<DemarrageAuto> demarrage_;
};

} // namespace veltora
