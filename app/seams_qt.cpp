/*
 * Runs one-shot timers and child processes through Qt. An armed timer stays in a map under its
 * number until it fires or is cancelled; both paths remove it, so a number works once. Starting
 * and probing a process report failure in the returned value.
 */
#include "app/seams_qt.h"

#include "platform/shared/instance.h"

#include <QProcess>
#include <QStringList>
#include <QTimer>

namespace veltora {

QtTimers::QtTimers(QObject* parent) : QObject(parent) {}

QtTimers::~QtTimers() {
    // Timers that have not fired go without running their action. Deleting a child also takes it
    // off its parent's list, so QObject's destructor does not delete it again.
    for (auto& [id, t] : timers_)
        delete t;
}

Timers::Id QtTimers::arm(int ms, std::function<void()> action) {
    Id id = suivant_++;
    auto* t = new QTimer(this);
    t->setSingleShot(true);
    t->setTimerType(Qt::PreciseTimer);
    connect(t, &QTimer::timeout, this, [this, id, action = std::move(action)]() {
        auto it = timers_.find(id);
        if (it == timers_.end()) return;
        // This timer is the sender of the signal being handled, so its deletion waits for the
        // event loop. The entry goes before the action runs: cancelling the same number from
        // inside the action finds nothing.
        it->second->deleteLater();
        timers_.erase(it);
        action();
    });
    timers_[id] = t;
    // A negative delay counts as 0, and even then the action runs from the event loop, not inside
    // arm().
    t->start(std::max(0, ms));
    return id;
}

void QtTimers::cancel(Id id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    it->second->stop();
    it->second->deleteLater();
    timers_.erase(it);
}

namespace {
QStringList arguments(const std::vector<std::string>& argv) {
    QStringList l;
    for (std::size_t i = 1; i < argv.size(); ++i)
        l << QString::fromStdString(argv[i]);
    return l;
}
} // namespace

bool QtProcesses::start_detached(const std::vector<std::string>& argv) {
    return start_child(argv).has_value();
}

std::optional<long long> QtProcesses::start_child(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    try {
        // startDetached runs the child in its own session with no zombie left behind.
        QProcess p;
        p.setProgram(QString::fromStdString(argv[0]));
        p.setArguments(arguments(argv));
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.setStandardInputFile(QProcess::nullDevice());
        qint64 pid = 0;
        if (!p.startDetached(&pid)) return std::nullopt;
        return static_cast<long long>(pid);
    } catch (...) {
        return std::nullopt;
    }
}

void QtProcesses::terminate(long long pid) {
    terminer_processus(pid);
}

ProbeResult QtProcesses::probe(const std::vector<std::string>& argv, int timeout_ms) {
    ProbeResult r;
    if (argv.empty()) return r;
    try {
        QProcess p;
        p.setStandardErrorFile(QProcess::nullDevice());
        p.setStandardInputFile(QProcess::nullDevice());
        p.start(QString::fromStdString(argv[0]), arguments(argv));
        if (!p.waitForStarted(timeout_ms)) return r;
        // The limit applies to the start and again to the run: with 1000 ms the call can block for
        // about 2 s, plus up to 500 ms to collect a killed child.
        if (!p.waitForFinished(timeout_ms)) {
            p.kill();
            p.waitForFinished(500);
            return r;
        }
        // A program that exits by itself with code 3 gives ok = true and exit_code = 3; a crash
        // gives ok = false.
        r.ok = p.exitStatus() == QProcess::NormalExit;
        r.exit_code = p.exitCode();
        r.output = p.readAllStandardOutput().toStdString();
    } catch (...) {
    }
    return r;
}

} // namespace veltora
