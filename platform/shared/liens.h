// Opening a web or mail address with the user's own program.
#pragma once

#include "core/seams.h"
#include "platform/shared/systeme.h"

#include <string>

namespace veltora {

class NatifsSysteme;

class Liens {
  public:
    virtual ~Liens() = default;
    virtual void ouvrir(const std::string& adresse) = 0;
};

// `open` or `xdg-open`.
class LiensCommandes final : public Liens {
  public:
    LiensCommandes(Plateforme p, Processes& processes) : p_(p), processes_(processes) {}
    void ouvrir(const std::string& adresse) override {
        processes_.start_detached(argv_ouvrir(p_, adresse));
    }

  private:
    Plateforme p_;
    Processes& processes_;
};

// Windows: the shell's open action.
class LiensShell final : public Liens {
  public:
    explicit LiensShell(NatifsSysteme& natifs) : natifs_(natifs) {}
    void ouvrir(const std::string& adresse) override;

  private:
    NatifsSysteme& natifs_;
};

} // namespace veltora
