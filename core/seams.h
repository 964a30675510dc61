// The four doors through which the core reaches time, timers, processes and chance.
// The program plugs in real ones; tests plug in fakes they drive by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

class Clock {
  public:
    virtual ~Clock() = default;
    // Wall time, seconds since the epoch, fractional.
    virtual double now() const = 0;
    // Seconds on a clock that never jumps; only differences mean anything.
    virtual double monotonic() const = 0;
};

class Timers {
  public:
    using Id = std::uint64_t;
    virtual ~Timers() = default;
    // Runs `action` once, `ms` milliseconds from now, on the event loop. Never returns 0.
    virtual Id arm(int ms, std::function<void()> action) = 0;
    // Cancelling a timer that already ran or was cancelled is harmless.
    virtual void cancel(Id id) = 0;
};

struct ProbeResult {
    bool ok = false; // started and finished within the time-out
    int exit_code = -1;
    std::string output; // standard output
};

class Processes {
  public:
    virtual ~Processes() = default;
    // Starts a child with its output discarded; nobody waits for it. False when it could not start.
    virtual bool start_detached(const std::vector<std::string>& argv) = 0;
    // Runs a short command and reads its output, giving up after `timeout_ms`.
    virtual ProbeResult probe(const std::vector<std::string>& argv, int timeout_ms) = 0;
    // Starts a child that must be stopped later; its process number, or nothing.
    virtual std::optional<long long> start_child(const std::vector<std::string>& argv) {
        return start_detached(argv) ? std::optional<long long>(0) : std::nullopt;
    }
    // Asks a child started by start_child to end (SIGTERM); failures are ignored.
    virtual void terminate(long long /*pid*/) {}
};

class Random {
  public:
    virtual ~Random() = default;
    // Uniform draw in [0, 1).
    virtual double uniform() = 0;
};

// Real clock and randomness need no toolkit.
class SystemClock final : public Clock {
  public:
    double now() const override;
    double monotonic() const override;
};

class SystemRandom final : public Random {
  public:
    SystemRandom();
    double uniform() override;

  private:
    std::uint64_t state_;
};

} // namespace veltora
