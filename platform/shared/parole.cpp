/*
 * Speaks and lists voices through external commands; speech is started without waiting, while the
 * listing waits for output and parses it by platform.
 */
#include "platform/shared/parole.h"

namespace veltora {

void ParoleCommandes::dire(const std::string& texte, const std::string& voix) {
    Argv a = argv_speak(p_, texte, voix);
    if (!a.empty()) processes_.start_detached(a);
}

std::vector<std::string> ParoleCommandes::voix_francaises() {
    Argv liste = argv_liste_voix(p_);
    if (liste.empty()) return {};
    ProbeResult r = processes_.probe(liste, DELAI_VOIX_MS);
    // Text from a command that exited with an error is not parsed as voices.
    if (!r.ok || r.exit_code != 0) return {};
    return p_ == Plateforme::Mac ? voix_depuis_liste(r.output) : voix_speech_dispatcher(r.output);
}

} // namespace veltora
