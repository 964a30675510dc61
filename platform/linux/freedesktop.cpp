/*
 * Sends notifications, keeps the session awake and measures user inactivity over D-Bus, with
 * answers handled later on the event loop. Calls that need an answer go through a_la_reponse with
 * the object's own context, and the callback stores the result or falls back when the service
 * fails. The wake hold and the inactivity probe both raise en_cours_ when such a call leaves and
 * lower it first thing in the callback, so requests do not overlap. What concerns the window in
 * front is read from X11 instead.
 */
#include "platform/linux/freedesktop.h"

#include "platform/linux/x11.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#include <algorithm>
#include <cctype>

namespace veltora {

namespace {

const QString ECRAN_VEILLE = QStringLiteral("org.freedesktop.ScreenSaver");
const QString ECRAN_VEILLE_CHEMIN = QStringLiteral("/org/freedesktop/ScreenSaver");

// Runs `suite` with the finished call on the event loop; nothing when `contexte` is gone.
template <class F>
void a_la_reponse(QDBusConnection& bus, const QDBusMessage& m, QObject* contexte, F suite) {
    // The watcher is a child of the context: once the context is destroyed the callback cannot
    // run, which is what lets callers capture `this`.
    auto* w = new QDBusPendingCallWatcher(bus.asyncCall(m, DELAI_BUS_MS), contexte);
    QObject::connect(w, &QDBusPendingCallWatcher::finished, contexte,
                     [w, suite = std::move(suite)]() mutable {
                         // Deferred, because the watcher is still emitting its own signal and
                         // `suite` reads it on the next line.
                         w->deleteLater();
                         suite(*w);
                     });
}

} // namespace

NotificationsDbus::NotificationsDbus(std::unique_ptr<Notifications> secours,
                                     const std::string& icone)
    : secours_(std::move(secours)), icone_(QString::fromStdString(icone)) {}

void NotificationsDbus::notifier(const std::string& message, const std::string& titre) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        secours_->notifier(message, titre);
        return;
    }
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    QVariantMap indices;
    indices.insert(QStringLiteral("desktop-entry"), QStringLiteral("fr.veltora.Veltora"));
    const QString titre_q = QString::fromStdString(titre);
    // operator[] gives 0 for a title not seen yet, which the service takes as a new notification;
    // if it answers 17, the next one with that title sends 17 and replaces it. The casts fix the
    // D-Bus types, an unsigned id and a signed timeout, where -1 leaves the duration to the
    // server.
    m << QString::fromLatin1(APP_NAME) << static_cast<uint>(dernieres_[titre_q]) << icone_
      << titre_q << QString::fromStdString(message) << QStringList() << indices
      << static_cast<int>(-1);
    a_la_reponse(bus, m, &contexte_, [this, message, titre, titre_q](QDBusPendingCall& appel) {
        QDBusPendingReply<uint> r = appel;
        if (r.isError()) {
            // A timeout is an error too, so the texts are captured by value to outlive the call to
            // notifier().
            secours_->notifier(message, titre);
            return;
        }
        dernieres_[titre_q] = r.value();
    });
}

EveilDbus::~EveilDbus() {
    voulu_ = false;
    relacher();
}

// When garder(false) follows garder(true) before the answer, nothing is released here: the
// callback finds voulu_ false and gives the fresh hold back. While a hold is in place, another
// garder(true) asks for nothing, so one relacher() is enough.
void EveilDbus::garder(bool on) {
    voulu_ = on;
    if (en_cours_) return; // the answer decides
    if (on && !cookie_ && !verrou_.isValid())
        demander_ecran_veille();
    else if (!on)
        relacher();
}

void EveilDbus::demander_ecran_veille() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        demander_login1();
        return;
    }
    QDBusMessage m = QDBusMessage::createMethodCall(ECRAN_VEILLE, ECRAN_VEILLE_CHEMIN, ECRAN_VEILLE,
                                                    QStringLiteral("Inhibit"));
    m << QString::fromLatin1(APP_NAME) << QStringLiteral("Une phase est en cours");
    en_cours_ = true;
    a_la_reponse(bus, m, &contexte_, [this](QDBusPendingCall& appel) {
        en_cours_ = false;
        QDBusPendingReply<uint> r = appel;
        if (r.isError()) {
            // A refusal that arrives after the hold stopped being wanted must not start a second
            // request.
            if (voulu_) demander_login1();
            return;
        }
        // Held in an optional, so a cookie of value 0 still counts as a hold.
        cookie_ = r.value();
        if (!voulu_) relacher();
    });
}

void EveilDbus::demander_login1() {
    QDBusConnection bus = QDBusConnection::systemBus();
    // Nothing is pending or held after this return, so the next garder(true) starts over from the
    // screensaver.
    if (!bus.isConnected()) return;
    QDBusMessage m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    m << QStringLiteral("idle") << QString::fromLatin1(APP_NAME)
      << QStringLiteral("Une phase est en cours") << QStringLiteral("block");
    en_cours_ = true;
    a_la_reponse(bus, m, &contexte_, [this](QDBusPendingCall& appel) {
        en_cours_ = false;
        QDBusPendingReply<QDBusUnixFileDescriptor> r = appel;
        if (r.isError()) return;
        // The hold lasts as long as the descriptor stays open, hence the copy kept beyond the
        // callback.
        verrou_ = r.value();
        if (!voulu_) relacher();
    });
}

// Each hold is tested on its own, so a call with nothing held has no effect. The cookie is
// forgotten even when the bus is gone and no message can leave.
void EveilDbus::relacher() {
    if (cookie_) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QDBusMessage m = QDBusMessage::createMethodCall(ECRAN_VEILLE, ECRAN_VEILLE_CHEMIN,
                                                        ECRAN_VEILLE, QStringLiteral("UnInhibit"));
        m << static_cast<uint>(*cookie_);
        if (bus.isConnected()) bus.send(m);
        cookie_.reset();
    }
    verrou_ = QDBusUnixFileDescriptor(); // closing the descriptor ends logind's hold
}

PresenceLinux::PresenceLinux()
    : ordre_(ordre_inactivite(session_x11(), extension_inactivite_x11())) {}

std::optional<long long> PresenceLinux::secondes_inactivite() {
    if (!ordre_.empty() && ordre_.front() == SourceInactivite::X11) return inactivite_x11();
    // The answer to the previous probe, ten seconds ago; one that is older means the probes
    // stopped meanwhile (a pause) and says nothing about now.
    std::optional<long long> connu;
    // With a step of ten seconds the limit is 20000 ms: an answer 11 s old is returned, one 25 s
    // old gives nullopt.
    if (reponse_ && std::chrono::steady_clock::now() - reponse_a_ <
                        std::chrono::milliseconds(2 * static_cast<int>(ABSENCE_PAS * 1000)))
        connu = reponse_;
    if (!en_cours_) demander(0);
    return connu;
}

// Tries the sources from index i; a failed answer moves on to i + 1, and the end of the list
// leaves reponse_ to grow stale. Each probe starts again at 0, so a service that appears later is
// picked up.
void PresenceLinux::demander(std::size_t i) {
    if (i >= ordre_.size()) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage m;
    switch (ordre_[i]) {
    case SourceInactivite::X11:
        demander(i + 1);
        return;
    case SourceInactivite::Mutter:
        m = QDBusMessage::createMethodCall(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                           QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                                           QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                           QStringLiteral("GetIdletime"));
        break;
    case SourceInactivite::EcranVeille:
        m = QDBusMessage::createMethodCall(ECRAN_VEILLE, ECRAN_VEILLE_CHEMIN, ECRAN_VEILLE,
                                           QStringLiteral("GetSessionIdleTime"));
        break;
    }
    en_cours_ = true;
    a_la_reponse(bus, m, &contexte_, [this, i](QDBusPendingCall& appel) {
        en_cours_ = false;
        QDBusMessage r = appel.reply();
        // both answer in milliseconds: Mutter as a 64-bit count, the screensaver as 32 bits
        bool ok = false;
        qulonglong ms = 0;
        if (r.type() == QDBusMessage::ReplyMessage && r.arguments().size() == 1)
            ms = r.arguments().front().toULongLong(&ok);
        if (!ok) {
            demander(i + 1);
            return;
        }
        // Whole seconds, rounded down: 59999 ms gives 59.
        reponse_ = static_cast<long long>(ms / 1000u);
        reponse_a_ = std::chrono::steady_clock::now();
    });
}

std::string PresenceLinux::application_au_premier_plan() {
    auto f = fenetre_active_x11();
    if (!f) return "";
    std::string nom = f->classe.classe;
    // Going through unsigned char matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(nom.begin(), nom.end(), nom.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return nom;
}

bool PresenceLinux::en_appel() {
    auto f = fenetre_active_x11();
    return f && est_appel_fenetre(f->classe, f->titre);
}

} // namespace veltora
