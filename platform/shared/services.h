// The system's services, one concern per class (speech, sounds, notifications, keep-awake,
// presence, links), gathered in ServicesSysteme, which applies the settings that decide whether
// each is used. Commands go through the Processes seam; the few direct system calls go through
// NatifsSysteme, so that every path runs in tests.
#pragma once

#include "core/fichiers.h"
#include "core/seams.h"
#include "platform/shared/capacites.h"
#include "platform/shared/eveil.h"
#include "platform/shared/liens.h"
#include "platform/shared/notification.h"
#include "platform/shared/parole.h"
#include "platform/shared/presence.h"
#include "platform/shared/sons.h"
#include "platform/shared/systeme.h"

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

// One object per concern.
struct PiecesServices {
    std::unique_ptr<Parole> parole;
    std::unique_ptr<Sons> sons;
    std::unique_ptr<Notifications> notifications;
    std::unique_ptr<Eveil> eveil;
    std::unique_ptr<Presence> presence;
    std::unique_ptr<Liens> liens;
};

// The pieces that need nothing but commands and NatifsSysteme: all of macOS and Windows, and
// what Linux falls back on.
PiecesServices pieces_commandes(Plateforme p, Processes& processes, NatifsSysteme& natifs,
                                std::string dossier_ressources);

class ServicesSysteme {
  public:
    // `natifs` rings the bell when no sound could be played.
    ServicesSysteme(PiecesServices pieces, NatifsSysteme& natifs, const Json& cfg);
    ServicesSysteme(Plateforme p, Processes& processes, NatifsSysteme& natifs, const Json& cfg,
                    std::string dossier_ressources);

    void speak(const std::string& texte);
    // The same with the announcements off: the user asked to hear the chosen voice.
    void essayer_voix(const std::string& texte);
    void play_sound(const std::string& phase_finie);
    void notify(const std::string& message, const std::string& titre = APP_NAME);
    void set_awake(bool on);
    std::vector<std::string> voix_francaises();
    void ouvrir_lien(const std::string& adresse);

    std::optional<long long> secondes_inactivite();
    std::string application_au_premier_plan();
    bool en_appel();

    bool garde_eveil() const { return pieces_.eveil->tenu(); }

    static constexpr int DELAI_SONDE_MS = Presence::DELAI_SONDE_MS;
    static constexpr int DELAI_VOIX_MS = ParoleCommandes::DELAI_VOIX_MS;

  private:
    PiecesServices pieces_;
    NatifsSysteme& natifs_;
    const Json& cfg_;
};

// The system this build runs on. CMake compiles one creation file, in the system's own folder,
// that defines the two functions below: the only place where the system is chosen.
struct Systeme {
    std::unique_ptr<NatifsSysteme> natifs;
    Capacites capacites;
};
// At start, before anything else: the direct calls and what the system can do.
Systeme creer_systeme();
// The services, once the settings and the resource folder are known; each piece chosen for the
// system.
std::unique_ptr<ServicesSysteme> creer_services(Processes& processes, NatifsSysteme& natifs,
                                                const Json& cfg, std::string dossier_ressources);

} // namespace veltora
