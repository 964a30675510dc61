#include "app/application_gardee.h"
#include "app/seams_qt.h"
#include "app/veltora.h"
#include "core/identite.h"
#include "platform/shared/arret.h"
#include "platform/shared/bus_veltora.h"
#include "platform/shared/capacites.h"
#include "platform/shared/instance.h"
#include "platform/shared/telecommande.h"

#include <QApplication>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>

using namespace veltora;

namespace {
// The orderly quit, for as long as the application object lives. When the display connection
// breaks (X server gone, logout), the toolkit calls exit() from inside the event loop: no
// destructor of main runs then, only the exit handlers.
std::function<void()> fin_abrupte;
void sur_exit() {
    auto f = std::move(fin_abrupte);
    fin_abrupte = nullptr;
    if (f) f();
}
} // namespace

int main(int argc, char** argv) {
    // A command for the running copy (--basculer, --etat…) is carried out and ends here.
    if (std::optional<int> statut = executer_ligne_commande(argc, argv)) {
        // The bus's own thread may still be reading its signals while the statics are torn
        // down, and would say so on standard error: a command has nothing left to tidy, so it
        // leaves at once, its output flushed.
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(*statut);
    }
    // The one place that asks the system where the user's files live.
    const std::string maison = dossier_maison();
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
        // On X11, the toolkit hands each repaint to the server through shared memory and then
        // waits for the server before the next one: two round trips a second for each window
        // whose countdown moves. Our windows are small; sent over the socket, a repaint costs no
        // wait. A user's own choice in the environment stands.
        const bool sans_memoire_partagee = !qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM");
        if (sans_memoire_partagee) qputenv("QT_XCB_NO_MITSHM", "1");
        // In a Wayland session, XWayland where it runs: there the floating timer and the glow
        // go where they are asked, above the other windows, without the focus.
        const std::optional<std::string> plateforme = plateforme_fenetres(
            [](const char* nom) { return qEnvironmentVariable(nom).toStdString(); });
        if (plateforme) qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*plateforme));
        ApplicationGardee app(argc, argv);
        // Read once at connection: the commands the program starts need not inherit them.
        if (sans_memoire_partagee) qunsetenv("QT_XCB_NO_MITSHM");
        if (plateforme) qunsetenv("QT_QPA_PLATFORM");
        QApplication::setApplicationName(QStringLiteral("Veltora"));
        QApplication::setOrganizationDomain(QStringLiteral("veltora.fr"));
        QApplication::setDesktopFileName(QString::fromLatin1(APP_ID));
        QApplication::setQuitOnLastWindowClosed(false);
        // No place would take a lock file (a read-only home, no runtime or temporary folder):
        // the name on the session bus is the lock, and a copy that holds it is asked to show.
        if (!verrou.tenu() && !client_bus::reserver_nom()) {
            client_bus::envoyer(Commande::afficher);
            return 0;
        }
        // The lock is ours: no other instance is writing, so temporary files are leftovers.
        nettoyer_temporaires(CONFIG_PATH(maison));
        nettoyer_temporaires(HISTO_PATH(maison));
        nettoyer_temporaires(chemin_dans(maison, ETAT_NOM));

        // The machine, as the program meets it.
        SystemClock horloge;
        QtTimers minuteries;
        QtProcesses processus;
        SystemRandom hasard;
        Systeme systeme = creer_systeme();
        Environnement env{horloge,         minuteries,
                          processus,       hasard,
                          *systeme.natifs, systeme.capacites,
                          maison,          QCoreApplication::applicationDirPath().toStdString()};

        Veltora veltora(env);
        router_arret(&veltora, [&veltora] { veltora.quit_app(); });
        app.sur_exception = [&veltora] {
            try {
                veltora.quit_app();
            } catch (...) {
                // the windows may be what failed: the files at least
                veltora.quit_sans_ecran();
            }
            QCoreApplication::quit();
        };
        QObject::connect(&app, &QGuiApplication::commitDataRequest, &veltora,
                         [&veltora] { veltora.quit_app(); });
        QObject::connect(&app, &QCoreApplication::aboutToQuit, &veltora,
                         [&veltora] { veltora.quit_app(); });
        fin_abrupte = [&veltora, &verrou] {
            veltora.quit_sans_ecran();
            veltora.journal().sauver_en_attente();
            verrou.liberer();
            supprimer(SIGNAL_PATH());
        };
        // Registered once everything the quit reads exists, so that exit() runs this handler
        // before the destructors of those function-local tables.
        std::atexit(sur_exit);
        struct Oubli {
            ~Oubli() { fin_abrupte = nullptr; }
        } oubli;
        code = app.exec();
        // A journal write that failed during the session gets one more try.
        veltora.journal().sauver_en_attente();
    } catch (...) {
        code = 1;
    }
    return code;
}
