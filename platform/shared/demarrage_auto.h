// "Lancer Veltora à l'ouverture de session": the system's own per-user autostart entry, read
// back from the system each time, so an entry removed by hand shows off.
#pragma once

#include <string>

namespace veltora {

class DemarrageAuto {
  public:
    // `programme`: the executable's absolute path.
    DemarrageAuto(std::string programme, std::string maison);
    bool actif() const;
    // Writes or removes the entry; false when the system refused.
    bool regler(bool on);

  private:
    std::string programme_;
    std::string maison_;
};

} // namespace veltora
