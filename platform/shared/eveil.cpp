/*
 * Holds the system awake through a child process or through execution-state flags.
 */
#include "platform/shared/eveil.h"

#include "platform/shared/instance.h"
#include "platform/shared/services.h"
#include "platform/shared/systeme.h"

namespace veltora {

void EveilCaffeinate::garder(bool on) {
    // The stored id keeps repeated calls from starting a second child.
    if (on && !awake_proc_) {
        awake_proc_ = processes_.start_child(argv_caffeinate(mon_pid()));
    } else if (!on && awake_proc_) {
        processes_.terminate(*awake_proc_);
        awake_proc_.reset();
    }
}

void EveilEtatExecution::garder(bool on) {
    natifs_.etat_execution(drapeaux_execution(on));
    tenu_ = on;
}

} // namespace veltora
