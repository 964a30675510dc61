// A stand-in desktop session for the end-to-end checks: it owns the notification and screensaver
// services on the session bus and writes each call it gets, one line each, to the file given as
// first argument. The second argument is the idle time it reports, in milliseconds. Like the real
// services, it drops the inhibitions of a client that leaves the bus. With a third argument
// "portail" it is also the desktop portal's global shortcuts: it grants every request, and a
// second after a shortcut is bound it reports it pressed once.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <QTimer>
#include <QVariantMap>

namespace {

class Session final : public QDBusVirtualObject {
  public:
    Session(QString journal, uint inactivite_ms)
        : journal_(std::move(journal)), inactivite_ms_(inactivite_ms),
          veilleur_(QString(), QDBusConnection::sessionBus(),
                    QDBusServiceWatcher::WatchForUnregistration) {
        QObject::connect(&veilleur_, &QDBusServiceWatcher::serviceUnregistered, this,
                         [this](const QString& client) {
                             for (auto it = cookies_.begin(); it != cookies_.end();) {
                                 if (it.value() == client) {
                                     ecrire(QStringLiteral("Libere %1").arg(it.key()));
                                     it = cookies_.erase(it);
                                 } else {
                                     ++it;
                                 }
                             }
                             veilleur_.removeWatchedService(client);
                         });
    }

    QString introspect(const QString&) const override { return {}; }
    void pret() { ecrire(QStringLiteral("Pret")); }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& bus) override {
        const QList<QVariant> a = m.arguments();
        const QString nom = m.member();
        QList<QVariant> reponse;
        if (nom == QLatin1String("Notify") && a.size() == 8) {
            uint id = a[1].toUInt() ? a[1].toUInt() : ++notifications_;
            ecrire(QStringLiteral("Notify %1|%2|%3|%4|%5")
                       .arg(a[0].toString(), a[1].toString(), a[2].toString(), a[3].toString(),
                            a[4].toString()));
            reponse << id;
        } else if (nom == QLatin1String("Inhibit") && a.size() == 2) {
            uint cookie = ++cookies_emis_;
            cookies_.insert(cookie, m.service());
            veilleur_.addWatchedService(m.service());
            ecrire(QStringLiteral("Inhibit %1 %2").arg(cookie).arg(a[0].toString()));
            reponse << cookie;
        } else if (nom == QLatin1String("UnInhibit") && a.size() == 1) {
            ecrire(QStringLiteral("UnInhibit %1").arg(a[0].toUInt()));
            cookies_.remove(a[0].toUInt());
        } else if (nom == QLatin1String("GetSessionIdleTime")) {
            ecrire(QStringLiteral("GetSessionIdleTime"));
            reponse << inactivite_ms_;
        } else if (nom == QLatin1String("CreateSession") && a.size() == 1) {
            const QVariantMap o = qdbus_cast<QVariantMap>(a[0]);
            const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/") +
                                    appelant(m) + QLatin1Char('/') +
                                    o.value(QStringLiteral("session_handle_token")).toString();
            ecrire(QStringLiteral("CreateSession"));
            repondre_plus_tard(m, bus, o, {{QStringLiteral("session_handle"), session}});
            return true;
        } else if (nom == QLatin1String("BindShortcuts") && a.size() == 4) {
            const QDBusObjectPath session = a[0].value<QDBusObjectPath>();
            ecrire(QStringLiteral("BindShortcuts %1").arg(session.path()));
            repondre_plus_tard(m, bus, qdbus_cast<QVariantMap>(a[3]), {});
            QTimer::singleShot(1000, [session, bus]() mutable {
                QDBusMessage s = QDBusMessage::createSignal(
                    QStringLiteral("/org/freedesktop/portal/desktop"),
                    QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                    QStringLiteral("Activated"));
                s << QVariant::fromValue(session) << QStringLiteral("basculer")
                  << QVariant::fromValue(qulonglong(0)) << QVariantMap();
                bus.send(s);
            });
            return true;
        } else {
            bus.send(m.createErrorReply(QDBusError::UnknownMethod, nom));
            return true;
        }
        if (!m.isReplyRequired()) return true;
        bus.send(m.createReply(reponse));
        return true;
    }

  private:
    // The unique name of the caller, as the portal spells it in its object paths.
    static QString appelant(const QDBusMessage& m) {
        return m.service().mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
    }
    // As the portal does: the call returns a request object at once, and the answer comes as
    // that object's Response signal.
    static void repondre_plus_tard(const QDBusMessage& m, const QDBusConnection& bus,
                                   const QVariantMap& options, const QVariantMap& resultats) {
        const QString requete = QStringLiteral("/org/freedesktop/portal/desktop/request/") +
                                appelant(m) + QLatin1Char('/') +
                                options.value(QStringLiteral("handle_token")).toString();
        bus.send(m.createReply(QVariant::fromValue(QDBusObjectPath(requete))));
        QDBusMessage r = QDBusMessage::createSignal(
            requete, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        r << 0u << resultats;
        bus.send(r);
    }

    void ecrire(const QString& ligne) {
        QFile f(journal_);
        if (!f.open(QIODevice::Append | QIODevice::Text)) return;
        QTextStream(&f) << ligne << '\n';
    }

    QString journal_;
    uint inactivite_ms_;
    QDBusServiceWatcher veilleur_;
    uint notifications_ = 0;
    uint cookies_emis_ = 0;
    QMap<uint, QString> cookies_;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) return 2;
    QDBusConnection bus = QDBusConnection::sessionBus();
    Session session(QString::fromLocal8Bit(argv[1]), QString::fromLatin1(argv[2]).toUInt());
    if (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/Notifications"), &session) ||
        !bus.registerVirtualObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &session) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications")) ||
        !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver")))
        return 1;
    if (argc > 3 && QByteArray(argv[3]) == "portail" &&
        (!bus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &session) ||
         !bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"))))
        return 1;
    session.pret();
    return app.exec();
}
