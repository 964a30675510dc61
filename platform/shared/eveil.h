// Keeping the system awake while a phase runs.
#pragma once

#include "core/seams.h"

#include <optional>

namespace veltora {

class NatifsSysteme;

class Eveil {
  public:
    virtual ~Eveil() = default;
    // Takes the hold once (repeated calls change nothing) or releases it.
    virtual void garder(bool on) = 0;
    virtual bool tenu() const = 0;
};

// macOS: a `caffeinate -i -w <pid>` child, which ends by itself with the program.
class EveilCaffeinate final : public Eveil {
  public:
    explicit EveilCaffeinate(Processes& processes) : processes_(processes) {}
    void garder(bool on) override;
    bool tenu() const override { return awake_proc_.has_value(); }

  private:
    Processes& processes_;
    std::optional<long long> awake_proc_;
};

// Windows: the thread's execution state, which the system clears when the process ends.
class EveilEtatExecution final : public Eveil {
  public:
    explicit EveilEtatExecution(NatifsSysteme& natifs) : natifs_(natifs) {}
    void garder(bool on) override;
    bool tenu() const override { return tenu_; }

  private:
    NatifsSysteme& natifs_;
    bool tenu_ = false;
};

class EveilAucun final : public Eveil {
  public:
    void garder(bool) override {}
    bool tenu() const override { return false; }
};

} // namespace veltora
