// Draws the program's icons: the window icon at several sizes, the Windows .ico that holds them,
// and the menu-bar template image. Run once after a change of design; the results are committed.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>

namespace {

QImage icone(int taille) {
    QImage img(taille, taille, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(taille / 256.0, taille / 256.0);

    // a soft navy tile
    QPainterPath tuile;
    tuile.addRoundedRect(QRectF(12, 12, 232, 232), 54, 54);
    QLinearGradient fond(0, 12, 0, 244);
    fond.setColorAt(0, QColor("#2a3350"));
    fond.setColorAt(1, QColor("#121726"));
    p.fillPath(tuile, fond);

    // the ring: its track, then three quarters of progress from the top, clockwise
    QRectF anneau(60, 60, 136, 136);
    p.setPen(QPen(QColor(255, 255, 255, 40), 20, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(anneau);
    p.setPen(QPen(QColor("#ff7d63"), 20, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(anneau, 90 * 16, -270 * 16);

    // the break: a green dot where the arc stops
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#3ddba0"));
    p.drawEllipse(QPointF(60, 128), 15, 15);
    return img;
}

// Black glyph on transparent, as macOS wants a template image for the menu bar.
QImage barre(int taille) {
    QImage img(taille, taille, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(taille / 44.0, taille / 44.0);
    QRectF anneau(7, 7, 30, 30);
    p.setPen(QPen(QColor(0, 0, 0, 90), 4.5, Qt::SolidLine, Qt::FlatCap));
    p.drawEllipse(anneau);
    p.setPen(QPen(Qt::black, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(anneau, 90 * 16, -270 * 16);
    return img;
}

QByteArray png(const QImage& img) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// An .ico holding PNG entries (understood by every Windows since Vista).
QByteArray ico(const QList<int>& tailles) {
    QList<QByteArray> images;
    for (int t : tailles)
        images << png(icone(t));
    QByteArray out;
    auto u16 = [&](quint16 v) { out.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&](quint32 v) {
        u16(quint16(v & 0xffff));
        u16(quint16(v >> 16));
    };
    u16(0);
    u16(1);
    u16(quint16(images.size()));
    quint32 decalage = 6 + 16 * images.size();
    for (int i = 0; i < images.size(); ++i) {
        int t = tailles[i];
        out.append(char(t >= 256 ? 0 : t)).append(char(t >= 256 ? 0 : t));
        out.append(char(0)).append(char(0));
        u16(1);
        u16(32);
        u32(quint32(images[i].size()));
        u32(decalage);
        decalage += quint32(images[i].size());
    }
    for (const auto& b : images)
        out.append(b);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QDir dossier(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icone"));
    dossier.mkpath(QStringLiteral("."));
    bool ok = true;
    for (int t : {32, 64, 128, 256, 512})
        ok = icone(t).save(dossier.filePath(QStringLiteral("veltora-%1.png").arg(t))) && ok;
    ok = barre(22).save(dossier.filePath(QStringLiteral("barre-menus.png"))) && ok;
    ok = barre(44).save(dossier.filePath(QStringLiteral("barre-menus@2x.png"))) && ok;
    QFile f(dossier.filePath(QStringLiteral("Veltora.ico")));
    ok = f.open(QIODevice::WriteOnly) && f.write(ico({16, 24, 32, 48, 64, 128, 256})) > 0 && ok;
    return ok ? 0 : 1;
}
