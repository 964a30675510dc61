#include "app/seams_qt.h"
#include "app/veltora.h"
#include "platform/arret.h"
#include "platform/instance.h"

#include <QApplication>

using namespace veltora;

int main(int argc, char** argv) {
    VerrouInstance verrou(LOCK_PATH());
    if (!verrou.prendre()) {
        // Another instance runs: ask it to show itself and leave quietly.
        toucher(SIGNAL_PATH());
        return 0;
    }
    // Whatever way the event loop ends, the lock and the signal go.
    struct Menage {
        VerrouInstance& v;
        ~Menage() {
            v.liberer();
            supprimer(SIGNAL_PATH());
        }
    } menage{verrou};

    int code = 0;
    try {
        QApplication app(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Veltora"));
        QApplication::setOrganizationDomain(QStringLiteral("veltora.fr"));
        QApplication::setDesktopFileName(QStringLiteral("fr.veltora.Veltora"));
        QApplication::setQuitOnLastWindowClosed(false);

        // The machine, as the program meets it.
        SystemClock horloge;
        QtTimers minuteries;
        QtProcesses processus;
        SystemRandom hasard;
        std::unique_ptr<NatifsSysteme> natifs = creer_natifs();
        Environnement env{horloge,          minuteries,
                          processus,        hasard,
                          *natifs,          plateforme_courante(),
                          dossier_maison(), QCoreApplication::applicationDirPath().toStdString()};

        Veltora veltora(env);
        router_arret(&veltora, [&veltora] { veltora.quit_app(); });
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &veltora,
                         [&veltora] { veltora.quit_app(); });
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &veltora,
                         [&veltora] { veltora.quit_app(); });
        code = app.exec();
    } catch (...) {
        code = 1;
    }
    return code;
}
