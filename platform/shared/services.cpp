/*
 * Assembles the speech, sound, notification, wake, presence and link pieces for a platform, and
 * puts them behind ServicesSysteme. Its methods apply the settings where one matters, then pass
 * the call to a piece. An exception thrown by a piece stops here: actions are dropped, and queries
 * give an empty or negative answer.
 */
#include "platform/shared/services.h"

#include "core/config.h"

namespace veltora {

void LiensShell::ouvrir(const std::string& adresse) {
    natifs_.ouvrir_shell(adresse);
}

// The link and presence pieces keep references to `processes` or `natifs`, so both must outlive
// the returned pieces. Speech, sound and notifications take the platform and choose for
// themselves; the switch covers the pieces whose class differs.
PiecesServices pieces_commandes(Plateforme p, Processes& processes, NatifsSysteme& natifs,
                                std::string dossier_ressources) {
    PiecesServices s;
    s.parole = std::make_unique<ParoleCommandes>(p, processes);
    s.sons = std::make_unique<SonsSysteme>(p, processes, natifs);
    s.notifications =
        std::make_unique<NotificationsCommandes>(p, processes, std::move(dossier_ressources));
    switch (p) {
    case Plateforme::Mac:
        s.eveil = std::make_unique<EveilCaffeinate>(processes);
        s.presence = std::make_unique<PresenceMac>(processes);
        s.liens = std::make_unique<LiensCommandes>(p, processes);
        break;
    case Plateforme::Windows:
        s.eveil = std::make_unique<EveilEtatExecution>(natifs);
        s.presence = std::make_unique<PresenceWindows>(natifs);
        s.liens = std::make_unique<LiensShell>(natifs);
        break;
    case Plateforme::Autre:
        s.eveil = std::make_unique<EveilAucun>();
        s.presence = std::make_unique<PresenceInconnue>();
        s.liens = std::make_unique<LiensCommandes>(p, processes);
        break;
    }
    return s;
}

ServicesSysteme::ServicesSysteme(PiecesServices pieces, NatifsSysteme& natifs, const Json& cfg)
    : pieces_(std::move(pieces)), natifs_(natifs), cfg_(cfg) {}

// `natifs` is used twice: to build the pieces, and by the service itself for the bell.
ServicesSysteme::ServicesSysteme(Plateforme p, Processes& processes, NatifsSysteme& natifs,
                                 const Json& cfg, std::string dossier_ressources)
    : ServicesSysteme(pieces_commandes(p, processes, natifs, std::move(dossier_ressources)), natifs,
                      cfg) {}

// Only this path checks the voice setting; essayer_voix() called directly speaks even when it is
// off.
void ServicesSysteme::speak(const std::string& texte) {
    if (lire(cfg_, CLE_VOICE)) essayer_voix(texte);
}

void ServicesSysteme::essayer_voix(const std::string& texte) {
    try {
        // The front application is looked up only when the silence setting is on, which on macOS
        // spares two probes per phrase. A failed lookup counts as no call, so the text is still
        // spoken.
        if (lire(cfg_, CLE_SILENCE_APPEL) && en_appel()) return;
        pieces_.parole->dire(texte, lire(cfg_, CLE_VOIX));
    } catch (...) {
    }
}

void ServicesSysteme::play_sound(const std::string& phase_finie) {
    try {
        // The bell is the fallback for when jouer() reports that it played nothing.
        if (!pieces_.sons->jouer(phase_finie)) natifs_.cloche();
    } catch (...) {
    }
}

void ServicesSysteme::notify(const std::string& message, const std::string& titre) {
    try {
        pieces_.notifications->notifier(message, titre);
    } catch (...) {
    }
}

// Passes false on as well as true, so the same call both holds and releases: on = true with the
// setting off reaches garder() as false.
void ServicesSysteme::set_awake(bool on) {
    try {
        // the setting off always releases
        pieces_.eveil->garder(on && lire(cfg_, CLE_AWAKE));
    } catch (...) {
    }
}

std::vector<std::string> ServicesSysteme::voix_francaises() {
    try {
        return pieces_.parole->voix_francaises();
    } catch (...) {
        return {};
    }
}

void ServicesSysteme::ouvrir_lien(const std::string& adresse) {
    try {
        pieces_.liens->ouvrir(adresse);
    } catch (...) {
    }
}

std::optional<long long> ServicesSysteme::secondes_inactivite() {
    try {
        return pieces_.presence->secondes_inactivite();
    } catch (...) {
        return std::nullopt;
    }
}

std::string ServicesSysteme::application_au_premier_plan() {
    try {
        return pieces_.presence->application_au_premier_plan();
    } catch (...) {
        return "";
    }
}

bool ServicesSysteme::en_appel() {
    try {
        return pieces_.presence->en_appel();
    } catch (...) {
        return false;
    }
}

} // namespace veltora
