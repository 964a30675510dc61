// Speech, sounds, notifications, keep-awake, voices, links and presence probes, for the running
// system. Commands go through the Processes seam; the few direct system calls go through
// NatifsSysteme, so that every path runs in tests.
#pragma once

#include "core/fichiers.h"
#include "core/seams.h"
#include "platform/systeme.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veltora {

// The calls that are not child processes. Defaults do nothing and report failure.
class NatifsSysteme {
public:
    virtual ~NatifsSysteme() = default;
    virtual bool beep(int /*hz*/, int /*ms*/) { return false; }
    virtual bool cloche() { return false; }
    virtual void etat_execution(std::uint32_t /*drapeaux*/) {}
    // Idle seconds from the system's own input clock (Windows); nothing elsewhere.
    virtual std::optional<long long> inactivite() { return std::nullopt; }
    virtual bool ouvrir_shell(const std::string& /*adresse*/) { return false; }
};

// The implementation for the system this build runs on.
std::unique_ptr<NatifsSysteme> creer_natifs();

class ServicesSysteme {
public:
    ServicesSysteme(Plateforme p, Processes& processes, NatifsSysteme& natifs, const Json& cfg,
                    std::string dossier_ressources);

    void speak(const std::string& texte);
    void play_sound(const std::string& phase_finie);
    void notify(const std::string& message, const std::string& titre = APP_NAME);
    void set_awake(bool on);
    std::vector<std::string> voix_francaises();
    void ouvrir_lien(const std::string& adresse);

    std::optional<long long> secondes_inactivite();
    std::string application_au_premier_plan();
    bool en_appel();

    bool garde_eveil() const { return awake_proc_.has_value() || execution_tenue_; }

    static constexpr int DELAI_SONDE_MS = 3000;
    static constexpr int DELAI_VOIX_MS = 4000;

private:
    Plateforme p_;
    Processes& processes_;
    NatifsSysteme& natifs_;
    const Json& cfg_;
    std::string ressources_;
    std::optional<long long> awake_proc_;
    bool execution_tenue_ = false;
};

} // namespace veltora
