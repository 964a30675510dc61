// Speech and the list of French voices.
#pragma once

#include "core/seams.h"
#include "platform/shared/systeme.h"

#include <string>
#include <vector>

namespace veltora {

class Parole {
  public:
    virtual ~Parole() = default;
    // Says `texte` with `voix` ("" for the system's voice) and returns at once.
    virtual void dire(const std::string& texte, const std::string& voix) = 0;
    // The installed French voices, in the system's order; empty when they cannot be listed.
    virtual std::vector<std::string> voix_francaises() = 0;
};

// `say`, the Windows synthesizer through PowerShell, or speech-dispatcher's `spd-say`.
class ParoleCommandes final : public Parole {
  public:
    ParoleCommandes(Plateforme p, Processes& processes) : p_(p), processes_(processes) {}
    void dire(const std::string& texte, const std::string& voix) override;
    std::vector<std::string> voix_francaises() override;

    static constexpr int DELAI_VOIX_MS = 4000;

  private:
    Plateforme p_;
    Processes& processes_;
};

} // namespace veltora
