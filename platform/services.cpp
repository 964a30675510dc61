/*
 * Carries out the program's requests to the system, either as commands through Processes or as
 * direct calls through NatifsSysteme, chosen by the platform given at construction. Settings are
 * read from cfg_ at each call, so a change counts from the next one. Exceptions stop inside each
 * service, which then does nothing more or returns an empty result. The processes, native calls
 * and configuration are held by reference and must outlive this object.
 */
#include "platform/services.h"

#include "core/config.h"
#include "platform/instance.h"

#include <filesystem>

namespace veltora {

ServicesSysteme::ServicesSysteme(Plateforme p, Processes& processes, NatifsSysteme& natifs,
                                 const Json& cfg, std::string dossier_ressources)
    : p_(p), processes_(processes), natifs_(natifs), cfg_(cfg),
      ressources_(std::move(dossier_ressources)) {}

void ServicesSysteme::speak(const std::string& texte) {
    try {
        if (!lire(cfg_, CLE_VOICE)) return;
        // en_appel launches probes, so it is asked only when speech is on and the silence setting
        // is set.
        if (lire(cfg_, CLE_SILENCE_APPEL) && en_appel()) return;
        Argv a = argv_speak(p_, texte, lire(cfg_, CLE_VOIX));
        if (!a.empty()) processes_.start_detached(a);
    } catch (...) {
    }
}

void ServicesSysteme::play_sound(const std::string& phase_finie) {
    try {
        Son s = son_pour(p_, phase_finie);
        bool ok = true;
        if (!s.argv.empty()) {
            ok = processes_.start_detached(s.argv);
        } else {
            // The tone is played before ok is tested, so one failure does not skip the remaining
            // tones. The bell then rings once at the end.
            for (auto [hz, ms] : s.bips)
                ok = natifs_.beep(hz, ms) && ok;
        }
        if (!ok) natifs_.cloche();
    } catch (...) {
    }
}

void ServicesSysteme::notify(const std::string& message, const std::string& titre) {
    try {
        std::string applet;
        if (p_ == Plateforme::Mac) {
            std::string chemin = (std::filesystem::path(ressources_) / "Notifieur.app").string();
            std::error_code ec;
            if (!ressources_.empty() && std::filesystem::is_directory(chemin, ec)) applet = chemin;
        }
        processes_.start_detached(argv_notify(p_, message, titre, applet));
    } catch (...) {
    }
}

void ServicesSysteme::set_awake(bool on) {
    try {
        // With the setting off, any request becomes a release, so a hold taken earlier is dropped
        // even when the caller passes true.
        if (!lire(cfg_, CLE_AWAKE)) on = false;
        switch (p_) {
        case Plateforme::Mac:
            // awake_proc_ keeps repeated calls from starting a second child, and holds the id
            // needed to end the first.
            if (on && !awake_proc_) {
                awake_proc_ = processes_.start_child(argv_caffeinate(mon_pid()));
            } else if (!on && awake_proc_) {
                processes_.terminate(*awake_proc_);
                awake_proc_.reset();
            }
            break;
        case Plateforme::Windows:
            // Sent on every call, even when nothing changes; execution_tenue_ only records the
            // last request for garde_eveil.
            natifs_.etat_execution(drapeaux_execution(on));
            execution_tenue_ = on;
            break;
        case Plateforme::Autre:
            break;
        }
    } catch (...) {
    }
}

std::vector<std::string> ServicesSysteme::voix_francaises() {
    if (p_ != Plateforme::Mac) return {};
    try {
        ProbeResult r = processes_.probe({"say", "-v", "?"}, DELAI_VOIX_MS);
        if (!r.ok || r.exit_code != 0) return {};
        return voix_depuis_liste(r.output);
    } catch (...) {
        return {};
    }
}

void ServicesSysteme::ouvrir_lien(const std::string& adresse) {
    try {
        if (p_ == Plateforme::Windows) {
            natifs_.ouvrir_shell(adresse);
            return;
        }
        processes_.start_detached(argv_ouvrir(p_, adresse));
    } catch (...) {
    }
}

std::optional<long long> ServicesSysteme::secondes_inactivite() {
    try {
        switch (p_) {
        case Plateforme::Mac: {
            ProbeResult r = processes_.probe({"ioreg", "-c", "IOHIDSystem"}, DELAI_SONDE_MS);
            if (!r.ok) return std::nullopt;
            return inactivite_ioreg(r.output);
        }
        case Plateforme::Windows:
            return natifs_.inactivite();
        case Plateforme::Autre:
            return std::nullopt;
        }
    } catch (...) {
    }
    // Reached after a swallowed exception: an unknown idle time, not zero, which would mean recent
    // input.
    return std::nullopt;
}

std::string ServicesSysteme::application_au_premier_plan() {
    if (p_ != Plateforme::Mac) return "";
    try {
        ProbeResult front = processes_.probe({"lsappinfo", "front"}, DELAI_SONDE_MS);
        if (!front.ok) return "";
        std::string asn = front.output;
        // Surrounding white space, such as the final line break, must go before the text becomes
        // an argument of the second probe. The cast matters because isspace is undefined for
        // negative char values.
        while (!asn.empty() && std::isspace(static_cast<unsigned char>(asn.back())))
            asn.pop_back();
        std::size_t a = 0;
        while (a < asn.size() && std::isspace(static_cast<unsigned char>(asn[a])))
            ++a;
        asn = asn.substr(a);
        if (asn.empty()) return "";
        // The first probe only identifies the front application; this one asks for its name.
        ProbeResult info =
            processes_.probe({"lsappinfo", "info", "-only", "name", asn}, DELAI_SONDE_MS);
        if (!info.ok) return "";
        return nom_lsappinfo(info.output);
    } catch (...) {
        return "";
    }
}

bool ServicesSysteme::en_appel() {
    // Outside macOS the name passed on is always empty.
    return est_appel(application_au_premier_plan());
}

} // namespace veltora
