// The phase-end sound.
#pragma once

#include "core/seams.h"
#include "platform/shared/systeme.h"

#include <string>

namespace veltora {

class NatifsSysteme;

class Sons {
  public:
    virtual ~Sons() = default;
    // Plays the sound for the phase that ended; false when nothing could be played.
    virtual bool jouer(const std::string& phase_finie) = 0;
};

// A player command (afplay, paplay) or the Windows tones.
class SonsSysteme final : public Sons {
  public:
    SonsSysteme(Plateforme p, Processes& processes, NatifsSysteme& natifs)
        : p_(p), processes_(processes), natifs_(natifs) {}
    bool jouer(const std::string& phase_finie) override;

  private:
    Plateforme p_;
    Processes& processes_;
    NatifsSysteme& natifs_;
};

} // namespace veltora
