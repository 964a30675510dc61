// Is anybody at the machine, and is a call in front?
#pragma once

#include "core/seams.h"
#include "platform/shared/systeme.h"

#include <optional>
#include <string>

namespace veltora {

class NatifsSysteme;

class Presence {
  public:
    virtual ~Presence() = default;
    // Whole seconds since the last keyboard or mouse input; none when it cannot be known.
    virtual std::optional<long long> secondes_inactivite() = 0;
    // The frontmost application's name in lower case; "" when it cannot be known.
    virtual std::string application_au_premier_plan() = 0;
    virtual bool en_appel() { return est_appel(application_au_premier_plan()); }

    static constexpr int DELAI_SONDE_MS = 3000;
};

// macOS: `ioreg` for the idle time, `lsappinfo` for the front application.
class PresenceMac final : public Presence {
  public:
    explicit PresenceMac(Processes& processes) : processes_(processes) {}
    std::optional<long long> secondes_inactivite() override;
    std::string application_au_premier_plan() override;

  private:
    Processes& processes_;
};

// Windows: the system's input clock; no front application.
class PresenceWindows final : public Presence {
  public:
    explicit PresenceWindows(NatifsSysteme& natifs) : natifs_(natifs) {}
    std::optional<long long> secondes_inactivite() override;
    std::string application_au_premier_plan() override { return ""; }

  private:
    NatifsSysteme& natifs_;
};

class PresenceInconnue final : public Presence {
  public:
    std::optional<long long> secondes_inactivite() override { return std::nullopt; }
    std::string application_au_premier_plan() override { return ""; }
};

} // namespace veltora
