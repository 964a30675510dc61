// The program's timers and child processes, on Qt's event loop.
#pragma once

#include "core/seams.h"

#include <QObject>
#include <map>

class QTimer;

namespace veltora {

class QtTimers final : public QObject, public Timers {
  public:
    explicit QtTimers(QObject* parent = nullptr);
    ~QtTimers() override;
    Id arm(int ms, std::function<void()> action) override;
    void cancel(Id id) override;
    std::size_t armes() const { return timers_.size(); }

  private:
    // Counts up from 1, so 0 is not handed out at the start and a spent number is not reused for
    // the next timer.
    Id suivant_ = 1;
    // Holds the timers still pending; one that has fired or been cancelled is already out, though
    // Qt may delete it later.
    std::map<Id, QTimer*> timers_;
};

class QtProcesses final : public Processes {
  public:
    bool start_detached(const std::vector<std::string>& argv) override;
    ProbeResult probe(const std::vector<std::string>& argv, int timeout_ms) override;
    std::optional<long long> start_child(const std::vector<std::string>& argv) override;
    void terminate(long long pid) override;
};

} // namespace veltora
