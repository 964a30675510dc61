// Wayland gives no client a key it has not focused; the desktop portal's global shortcuts ask the
// compositor for one. Everything goes through the bus asynchronously: a portal that does not
// offer them, or never answers, leaves the shortcut doing nothing.
#include "platform/linux/raccourci_linux.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <QVariantMap>

namespace veltora {

namespace {

const QString PORTAIL = QStringLiteral("org.freedesktop.portal.Desktop");
const QString CHEMIN = QStringLiteral("/org/freedesktop/portal/desktop");
const QString INTERFACE = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString REQUETE = QStringLiteral("org.freedesktop.portal.Request");
// Sent when binding and compared again in active(), so both ends must use the same text.
const QString ID = QStringLiteral("basculer");
// Bounds only the direct reply to a method call, which is not read; the real answer is the
// Response signal, and that has no time limit here.
constexpr int DELAI_MS = 3000;

struct RaccourciPortail {
    QString id;
    QVariantMap options;
};

// The order of the fields is the wire format, a string then a dictionary, (sa{sv}); operator>>
// must read them in the same order.
QDBusArgument& operator<<(QDBusArgument& a, const RaccourciPortail& r) {
    a.beginStructure();
    a << r.id << r.options;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, RaccourciPortail& r) {
    a.beginStructure();
    a >> r.id >> r.options;
    a.endStructure();
    return a;
}

} // namespace
} // namespace veltora

// The macro specialises a Qt template and has to stand outside any namespace, which is why veltora
// is closed and reopened around it.
Q_DECLARE_METATYPE(veltora::RaccourciPortail)
Q_DECLARE_METATYPE(QList<veltora::RaccourciPortail>)

namespace veltora {

namespace {

// A chain of two portal requests: poser() creates a session, its answer leads to lier(), and the
// answer to that confirms the shortcut. Presses then arrive in active(). Each callback remembers
// the generation it was made for, and does nothing once poser() or lever() has moved the counter
// on.
class RaccourciWayland final : public QObject, public RaccourciSysteme {
    Q_OBJECT
  public:
    RaccourciWayland(std::function<bool()> arme, std::function<void()> action)
        : RaccourciSysteme(std::move(arme), std::move(action)) {
        // Without these registrations QtDBus cannot marshal the list that lier() sends.
        qDBusRegisterMetaType<RaccourciPortail>();
        qDBusRegisterMetaType<QList<RaccourciPortail>>();
    }
    ~RaccourciWayland() override { retirer(); }

  protected:
    // A true from poser() only means that the request has left; confirmer() gives the outcome
    // later.
    bool reponse_differee() const override { return true; }

    bool poser() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) return false;
        ++generation_;
        // A fresh token per attempt gives each one its own request path: generation 1 uses
        // veltora1 here and veltoralien1 in lier().
        const QString jeton = QStringLiteral("veltora%1").arg(generation_);
        QVariantMap options{{QStringLiteral("handle_token"), jeton},
                            {QStringLiteral("session_handle_token"), jeton}};
        QDBusMessage m = QDBusMessage::createMethodCall(PORTAIL, CHEMIN, INTERFACE,
                                                        QStringLiteral("CreateSession"));
        m << options;
        // Subscribed before the call is sent, so that a quick Response cannot be missed.
        attendre_reponse(jeton, [this, g = generation_](const QVariantMap& r) {
            const QString session = r.value(QStringLiteral("session_handle")).toString();
            if (g != generation_ || session.isEmpty()) return;
            session_ = session;
            lier();
        });
        bus.asyncCall(m, DELAI_MS);
        return true;
    }

    void lever() override {
        // Moved on first, so an answer still under way is ignored: a callback made with 1 finds 2.
        ++generation_;
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.disconnect(PORTAIL, CHEMIN, INTERFACE, QStringLiteral("Activated"), this,
                       SLOT(active(QDBusMessage)));
        if (!session_.isEmpty())
            bus.asyncCall(QDBusMessage::createMethodCall(
                              PORTAIL, session_, QStringLiteral("org.freedesktop.portal.Session"),
                              QStringLiteral("Close")),
                          DELAI_MS);
        session_.clear();
        confirmer(false);
    }

  private:
    // The portal answers on a request object whose path it derives from our name and the token.
    void attendre_reponse(const QString& jeton, std::function<void(const QVariantMap&)> suite) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // A bus name of :1.42 becomes 1_42, so the token veltora1 is awaited on
        // /org/freedesktop/portal/desktop/request/1_42/veltora1.
        QString nom = bus.baseService().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        QString chemin = CHEMIN + QStringLiteral("/request/") + nom + QLatin1Char('/') + jeton;
        suites_[chemin] = std::move(suite);
        bus.connect(PORTAIL, chemin, REQUETE, QStringLiteral("Response"), this,
                    SLOT(repondu(QDBusMessage)));
    }

    // Needs session_ to be set. It listens for Activated before binding, so no press is lost
    // between the desktop's consent and our hearing of it.
    void lier() {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.connect(PORTAIL, CHEMIN, INTERFACE, QStringLiteral("Activated"), this,
                    SLOT(active(QDBusMessage)));
        const QString jeton = QStringLiteral("veltoralien%1").arg(generation_);
        // The trigger is only a preference: the desktop or the user may settle on another key, and
        // active() therefore looks at the id and not at the keys.
        QList<RaccourciPortail> liste{
            {ID,
             {{QStringLiteral("description"),
               QStringLiteral("Démarrer ou mettre en pause depuis n'importe quelle application")},
              {QStringLiteral("preferred_trigger"), QStringLiteral("CTRL+ALT+p")}}}};
        QDBusMessage m = QDBusMessage::createMethodCall(PORTAIL, CHEMIN, INTERFACE,
                                                        QStringLiteral("BindShortcuts"));
        m << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(liste)
          << QString() << QVariantMap{{QStringLiteral("handle_token"), jeton}};
        // Active once the desktop has bound it: the user may refuse, or never answer.
        attendre_reponse(jeton, [this, g = generation_](const QVariantMap&) {
            if (g == generation_) confirmer(true);
        });
        bus.asyncCall(m, DELAI_MS);
    }

  private slots:
    void repondu(const QDBusMessage& m) {
        // One slot serves every request; the path of the signal tells which continuation it
        // belongs to.
        auto it = suites_.find(m.path());
        if (it == suites_.end()) return;
        // Taken out of the map before it runs, since a request answers once and the continuation
        // may itself add an entry, as lier() does.
        auto suite = std::move(it->second);
        suites_.erase(it);
        QDBusConnection::sessionBus().disconnect(PORTAIL, m.path(), REQUETE,
                                                 QStringLiteral("Response"), this,
                                                 SLOT(repondu(QDBusMessage)));
        const auto args = m.arguments();
        // The first argument is the portal's status, where 0 means success. Any other value, such
        // as a cancelled dialog, ends the chain without a confirmation.
        if (args.size() < 2 || args[0].toUInt() != 0) return;
        suite(qdbus_cast<QVariantMap>(args[1]));
    }

    void active(const QDBusMessage& m) {
        const auto args = m.arguments();
        if (args.size() < 2 || session_.isEmpty()) return;
        // The signal comes from the portal's common object, so the session and the id must both
        // match before the action fires.
        if (args[0].value<QDBusObjectPath>().path() != session_ || args[1].toString() != ID) return;
        declencher();
    }

  private:
    int generation_ = 0;
    QString session_;
    std::map<QString, std::function<void(const QVariantMap&)>> suites_;
};

} // namespace

std::unique_ptr<RaccourciSysteme> raccourci_portail(std::function<bool()> arme,
                                                    std::function<void()> action) {
    // Built without looking at the bus; whether there is one is first checked in poser().
    return std::make_unique<RaccourciWayland>(std::move(arme), std::move(action));
}

} // namespace veltora

#include "raccourci_portail.moc"
