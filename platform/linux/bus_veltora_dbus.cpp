/*
 * Puts the program on the D-Bus session bus and talks to a copy of it that is already there. The
 * server half exports an object whose slots pass a Commande to the callback given at construction,
 * and whose properties read a stored EtatExterieur; publier replaces that state and signals what
 * differs. The client half, in client_bus, calls the same methods on the running copy, rebuilds an
 * EtatExterieur from its properties, and can claim the bus name while waiting for the verdict.
 * Slot and property names are repeated as strings on the client side, so both halves have to
 * change together.
 */
#include "platform/shared/bus_veltora.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QObject>
#include <QVariantMap>

namespace veltora {

namespace {

// How long the command line waits for the running copy's answer.
constexpr int ATTENTE_MS = 1000;

QString q(const char* s) {
    return QString::fromLatin1(s);
}

} // namespace

// The exported object: its slots are the methods, its properties the state. Qt answers
// Introspect, Get and GetAll itself.
class ObjetBusVeltora : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "fr.orniva.Veltora1")
    Q_PROPERTY(QString Phase READ phase)
    Q_PROPERTY(bool EnPause READ en_pause)
    Q_PROPERTY(int Restant READ restant)
    Q_PROPERTY(qlonglong Fin READ fin)
    Q_PROPERTY(int Session READ session)
    Q_PROPERTY(bool Termine READ termine)
  public:
    explicit ObjetBusVeltora(std::function<void(Commande)> c) : commande(std::move(c)) {}
    QString phase() const { return QString::fromStdString(etat.phase); }
    bool en_pause() const { return etat.en_pause; }
    // The property is a 32-bit int, so the value is compared as long long first and capped:
    // 3000000000 reads as 2147483647 instead of wrapping to a negative number.
    int restant() const { return int(std::min<long long>(etat.restant, 0x7fffffff)); }
    qlonglong fin() const { return etat.fin; }
    int session() const { return etat.session; }
    bool termine() const { return etat.termine; }

    // Read by the getters whenever Qt answers Get or GetAll, and replaced as a whole by publier.
    EtatExterieur etat;
    std::function<void(Commande)> commande;

  public slots:
    // These slot names are the method names on the bus, and envoyer spells them out as strings:
    // renaming one here breaks the command line.
    void Basculer() { lancer(Commande::basculer); }
    void Passer() { lancer(Commande::passer); }
    void Reinitialiser() { lancer(Commande::reinitialiser); }
    void Afficher() { lancer(Commande::afficher); }

  private:
    void lancer(Commande c) {
        if (commande) commande(c);
    }
};

struct BusVeltora::Impl {
    QDBusConnection bus = QDBusConnection::sessionBus();
    std::unique_ptr<ObjetBusVeltora> objet;
    // True only once the object is exported. publier and the destructor return early without it,
    // which also keeps them off `objet` when there was no bus and it stayed null.
    bool enregistre = false;
};

BusVeltora::BusVeltora(std::function<void(Commande)> commande) : d_(std::make_unique<Impl>()) {
    if (!d_->bus.isConnected()) return;
    d_->objet = std::make_unique<ObjetBusVeltora>(std::move(commande));
    // The object goes up before the name is requested, so a caller that finds the name finds the
    // methods too. The connection does not own the object: Impl keeps it alive.
    d_->enregistre = d_->bus.registerObject(q(BUS_CHEMIN), d_->objet.get(),
                                            QDBusConnection::ExportAllSlots |
                                                QDBusConnection::ExportAllProperties);
    if (!d_->enregistre) return;
    // RequestName without waiting for the answer: a slow bus never holds the start. The flag
    // (4, do not queue) leaves the name to a copy that already has it.
    QDBusMessage m =
        QDBusMessage::createMethodCall(q("org.freedesktop.DBus"), q("/org/freedesktop/DBus"),
                                       q("org.freedesktop.DBus"), q("RequestName"));
    // The `u` suffix matters: RequestName takes an unsigned flag, and a plain 4 would be sent as a
    // signed integer.
    m << q(BUS_NOM) << 4u;
    d_->bus.asyncCall(m, 3000);
}

// The object leaves the bus before Impl frees it. ReleaseName is sent without waiting for its
// answer.
BusVeltora::~BusVeltora() {
    if (!d_->enregistre) return;
    d_->bus.unregisterObject(q(BUS_CHEMIN));
    QDBusMessage m =
        QDBusMessage::createMethodCall(q("org.freedesktop.DBus"), q("/org/freedesktop/DBus"),
                                       q("org.freedesktop.DBus"), q("ReleaseName"));
    m << q(BUS_NOM);
    d_->bus.send(m);
}

void BusVeltora::publier(const EtatExterieur& e) {
    if (!d_->enregistre) return;
    const EtatExterieur avant = d_->objet->etat;
    // Replaced before the signal goes out, so a client that reads back on receiving it gets the
    // new values.
    d_->objet->etat = e;
    QVariantMap change;
    if (e.phase != avant.phase) change[q("Phase")] = QString::fromStdString(e.phase);
    if (e.en_pause != avant.en_pause) change[q("EnPause")] = e.en_pause;
    // Taken from the getter, so that the signal carries the same capped number as a Get.
    if (e.restant != avant.restant) change[q("Restant")] = d_->objet->restant();
    if (e.fin != avant.fin) change[q("Fin")] = qlonglong(e.fin);
    if (e.session != avant.session) change[q("Session")] = e.session;
    if (e.termine != avant.termine) change[q("Termine")] = e.termine;
    if (change.isEmpty()) return;
    QDBusMessage s = QDBusMessage::createSignal(q(BUS_CHEMIN), q("org.freedesktop.DBus.Properties"),
                                                q("PropertiesChanged"));
    // The empty list is for properties announced without a value; here each change carries its
    // value.
    s << q(BUS_INTERFACE) << change << QStringList();
    d_->bus.send(s);
}

namespace client_bus {

namespace {
// With no bus this returns a default message, whose type is not ReplyMessage, so callers handle it
// like an error or a timeout.
QDBusMessage appeler(const char* interface, const char* methode, const QVariantList& arguments) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return {};
    QDBusMessage m =
        QDBusMessage::createMethodCall(q(BUS_NOM), q(BUS_CHEMIN), q(interface), q(methode));
    m.setArguments(arguments);
    // Never start a service for this: only a copy that runs may answer.
    m.setAutoStartService(false);
    return bus.call(m, QDBus::Block, ATTENTE_MS);
}
} // namespace

// True means that a running copy answered the call, not that the command changed anything.
bool envoyer(Commande c) {
    const char* methode = c == Commande::basculer        ? "Basculer"
                          : c == Commande::passer        ? "Passer"
                          : c == Commande::reinitialiser ? "Reinitialiser"
                          : c == Commande::afficher      ? "Afficher"
                                                         : nullptr;
    if (!methode) return false;
    return appeler(BUS_INTERFACE, methode, {}).type() == QDBusMessage::ReplyMessage;
}

// False only when another connection keeps the name. No bus, a timeout or an error gives true, so
// a broken bus does not stop the start. The request goes through the connection BusVeltora also
// uses, so its own later request finds the name already held.
bool reserver_nom() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface()) return true;
    // Flag 4: do not queue, so the answer says at once whether another copy has the name.
    QDBusMessage m =
        QDBusMessage::createMethodCall(q("org.freedesktop.DBus"), q("/org/freedesktop/DBus"),
                                       q("org.freedesktop.DBus"), q("RequestName"));
    m << q(BUS_NOM) << 4u;
    QDBusMessage r = bus.call(m, QDBus::Block, ATTENTE_MS);
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().size() != 1) return true;
    const uint code = r.arguments().front().toUInt();
    return code != 3; // 3: the name exists and stays with its owner
}

std::optional<EtatExterieur> etat() {
    QDBusMessage r = appeler("org.freedesktop.DBus.Properties", "GetAll", {q(BUS_INTERFACE)});
    if (r.type() != QDBusMessage::ReplyMessage || r.arguments().size() != 1) return std::nullopt;
    const QVariant v = r.arguments().front();
    QVariantMap props;
    // GetAll's map usually arrives still packed in a QDBusArgument and has to be streamed out;
    // toMap covers a variant that is already a map.
    if (v.canConvert<QDBusArgument>())
        v.value<QDBusArgument>() >> props;
    else
        props = v.toMap();
    auto prendre = [&](const char* nom) { return props.value(q(nom)); };
    EtatExterieur e;
    const QString phase = prendre("Phase").toString();
    // An unknown phase id rejects the whole answer, whatever the other properties say.
    if (!phase_depuis_id(phase.toStdString())) return std::nullopt;
    e.phase = phase.toStdString();
    e.en_pause = prendre("EnPause").toBool();
    e.restant = std::max(0, prendre("Restant").toInt());
    e.fin = std::max<qlonglong>(0, prendre("Fin").toLongLong());
    e.session = prendre("Session").toInt();
    e.termine = prendre("Termine").toBool();
    // Not a property on the bus: derived from Fin, so 0 means not running and a positive value
    // means running.
    e.en_marche = e.fin > 0;
    return e;
}

} // namespace client_bus

} // namespace veltora

#include "bus_veltora_dbus.moc"
