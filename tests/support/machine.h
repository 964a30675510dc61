// The machine a whole program runs on in virtual time: a home folder, clocks that move only when
// the test says, recorded child processes, scripted draws and system calls that do nothing.
#pragma once

#include "platform/shared/services.h"
#include "support/fakes.h"

namespace veltora::test {

struct MachineFactice {
    TempHome home;
    FakeClock clock;
    FakeTimers timers{clock};
    RecordingProcesses processes;
    ScriptedRandom hasard;
    NatifsSysteme natifs;
};

} // namespace veltora::test
