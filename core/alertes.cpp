/*
 * Picks an alert's wording by first match: the end of the series outranks the phase that ended,
 * which outranks the phase now running.
 */
#include "core/alertes.h"

namespace veltora {

TextesAlerte textes_alerte(bool fini, bool bureau, const std::string& phase_finie,
                           const std::string& phase, bool rattrapage) {
    TextesAlerte t;
    if (fini && bureau)
        t = {"Journée terminée, a demain.", "Journée terminée"};
    else if (fini)
        t = {"Série terminée, bravo.", "Série terminée"};
    else if (phase_finie == "attente")
        t = {"La journée commence, au travail.", "Au travail"};
    else if (phase == "dej")
        t = {"C'est l'heure du déjeuner, bon appétit.", "Bon appétit"};
    else if (phase == "work")
        t = {"Fin de la pause, on repart au travail.", "Reprise, au travail"};
    else
        t = {"Fin du temps de travail, place a la pause.", "Pause"};
    // Only the written text takes the prefix; the spoken one stays as chosen above.
    if (rattrapage) t.notification = "Reveil : " + t.notification;
    return t;
}

} // namespace veltora
