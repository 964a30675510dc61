// Tells when a file of one name appears in a folder or is touched there: created, moved in,
// rewritten or given a new time. A second launch asks the running one to show itself this way.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace veltora {

class VeilleFichier {
  public:
    // `quand` runs on the event loop, at most once per batch of changes. It may also run when
    // the system cannot tell which file changed, or when the watch ends: it checks for itself.
    VeilleFichier(const std::string& dossier, std::string nom, std::function<void()> quand);
    ~VeilleFichier();
    VeilleFichier(const VeilleFichier&) = delete;
    VeilleFichier& operator=(const VeilleFichier&) = delete;

    // False when the folder cannot be watched, or no longer is (removed, unmounted): the caller
    // keeps a periodic check instead.
    bool active() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace veltora
