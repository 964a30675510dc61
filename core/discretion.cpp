/*
 * Chooses how much a phase change may show or say, and remembers between calls since when a
 * postponed break has been owed.
 */
#include "core/discretion.h"

namespace veltora {

Issue issue_fin(const SituationFin& s) {
    const bool occupe = s.discret && (s.devant.appel || s.devant.plein_ecran);
    if (occupe && !s.bureau && s.pause_suit) {
        // After a sleep the user has just come back; an hour owed is enough.
        if (!s.rattrapage && s.due_depuis.value_or(0.0) < DettePause::DETTE_MAX)
            return Issue::reportee;
        if (!s.rattrapage)
            return s.silence_appel && s.devant.appel ? Issue::muette : Issue::normale;
    }
    if (occupe) return Issue::discrete;
    return s.silence_appel && s.devant.appel ? Issue::muette : Issue::normale;
}

Issue DettePause::fin_de_phase(SituationFin s, bool due, double maintenant) {
    if (!due) depuis_.reset();
    if (depuis_) s.due_depuis = maintenant - *depuis_;
    Issue i = issue_fin(s);
    // Set at the first postponement only; renewing it would keep the debt from ever reaching
    // DETTE_MAX. Owed since 1000, the break comes at 4600.
    if (i == Issue::reportee && !depuis_) depuis_ = maintenant;
    if (i != Issue::reportee && s.pause_suit) depuis_.reset();
    return i;
}

} // namespace veltora
