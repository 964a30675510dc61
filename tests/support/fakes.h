// Fakes for the four seams: a clock set by hand, timers on a virtual time line that the test
// advances, a process recorder with canned answers, and a scripted random source.
#pragma once

#include "core/seams.h"
#include "support/portable.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace veltora::test {

class FakeClock : public Clock {
  public:
    double wall = 1'700'000'000.0;
    double mono = 1000.0;
    double now() const override { return wall; }
    double monotonic() const override { return mono; }
    void advance(double s) {
        wall += s;
        mono += s;
    }
};

// Timers fire only when the test advances time; the clock moves with them.
class FakeTimers : public Timers {
  public:
    explicit FakeTimers(FakeClock& clock) : clock_(clock) {}

    Id arm(int ms, std::function<void()> action) override {
        Id id = next_++;
        pending_[id] = {clock_.mono + std::max(0, ms) / 1000.0, std::move(action)};
        delays.push_back(ms);
        return id;
    }
    void cancel(Id id) override { pending_.erase(id); }

    std::size_t armed() const { return pending_.size(); }

    // Moves time forward by `s` seconds, running every timer that falls due, in order.
    void advance(double s) {
        double end = clock_.mono + s;
        for (;;) {
            auto it = std::min_element(pending_.begin(), pending_.end(), [](auto& a, auto& b) {
                return a.second.at < b.second.at ||
                       (a.second.at == b.second.at && a.first < b.first);
            });
            if (it == pending_.end() || it->second.at > end + 1e-9) break;
            double step = it->second.at - clock_.mono;
            if (step > 0) clock_.advance(step);
            auto action = std::move(it->second.action);
            pending_.erase(it);
            action();
        }
        if (end > clock_.mono) clock_.advance(end - clock_.mono);
    }
    // Jumps the clocks without running anything, as a machine asleep.
    void sleep(double s) {
        clock_.wall += s;
        clock_.mono += s;
    }

    std::vector<int> delays;

  private:
    struct Pending {
        double at;
        std::function<void()> action;
    };
    FakeClock& clock_;
    Id next_ = 1;
    std::map<Id, Pending> pending_;
};

class RecordingProcesses : public Processes {
  public:
    std::vector<std::vector<std::string>> started;
    std::vector<std::vector<std::string>> probed;
    std::map<std::string, ProbeResult> answers; // by argv[0]
    bool start_ok = true;

    bool start_detached(const std::vector<std::string>& argv) override {
        started.push_back(argv);
        return start_ok;
    }
    ProbeResult probe(const std::vector<std::string>& argv, int) override {
        probed.push_back(argv);
        auto it = argv.empty() ? answers.end() : answers.find(argv[0]);
        return it == answers.end() ? ProbeResult{} : it->second;
    }
};

// Returns the scripted draws in turn, then repeats the last one.
class ScriptedRandom : public Random {
  public:
    std::deque<double> draws;
    double last = 0.0;
    double uniform() override {
        if (!draws.empty()) {
            last = draws.front();
            draws.pop_front();
        }
        return last;
    }
};

// A temporary home for the length of a test: HOME, and USERPROFILE that Windows reads instead.
class TempHome {
  public:
    explicit TempHome(const std::string& prefixe = "veltora-test") {
        path = dossier_temporaire(prefixe);
        for (const char* nom : {"HOME", "USERPROFILE"}) {
            const char* old = std::getenv(nom);
            saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            poser_env(nom, path.c_str());
        }
    }
    ~TempHome() {
        std::error_code ec;
        std::filesystem::remove_all(chemin_systeme(path), ec);
        poser_env("HOME", saved_[0] ? saved_[0]->c_str() : nullptr);
        poser_env("USERPROFILE", saved_[1] ? saved_[1]->c_str() : nullptr);
    }
    std::string file(const std::string& name) const { return chemin_dans(path, name); }
    std::string path;

  private:
    std::vector<std::optional<std::string>> saved_;
};

} // namespace veltora::test
