/*
 * Watches a folder through Qt's file system watcher and calls the given function at each change
 * notice. An empty name, or a folder the watcher refuses, leaves the object inactive with nothing
 * connected.
 */
#include "platform/shared/veille_fichier.h"

#include <QDir>
#include <QFileSystemWatcher>

namespace veltora {

// The folder's change notice, whatever changed in it: `quand` checks for the file itself.
struct VeilleFichier::Impl {
    std::unique_ptr<QFileSystemWatcher> veille;
    std::function<void()> quand;
    bool active = false;
};

VeilleFichier::VeilleFichier(const std::string& dossier, std::string nom,
                             std::function<void()> quand)
    : d_(std::make_unique<Impl>()) {
    if (nom.empty()) return;
    d_->quand = std::move(quand);
    d_->veille = std::make_unique<QFileSystemWatcher>();
    const QString chemin = QString::fromStdString(dossier);
    d_->active = d_->veille->addPath(chemin);
    if (!d_->active) return;
    Impl* d = d_.get();
    QObject::connect(d_->veille.get(), &QFileSystemWatcher::directoryChanged, [d, chemin] {
        // Once the folder itself is gone the watch reports inactive, and nothing here sets it
        // back; the callback still runs for that notice.
        if (!QDir(chemin).exists()) d->active = false;
        if (d->quand) d->quand();
    });
}

VeilleFichier::~VeilleFichier() = default;

bool VeilleFichier::active() const {
    return d_->active;
}

} // namespace veltora
