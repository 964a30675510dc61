/*
 * Draws the tray picture once per listed size, so small icons get their own digit fitting instead
 * of a scaled copy. Each image is filled, then the text is shrunk until it fits and centred on its
 * capital height.
 */
#include "platform/shared/icone_barre.h"

#include "themes/couleurs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace veltora {

namespace {

QColor qcouleur(const std::string& hex, const char* defaut) {
    QColor c(QString::fromStdString(hex));
    return c.isValid() ? c : QColor(defaut);
}

} // namespace

QImage image_icone_barre(const std::string& texte, const std::string& couleur, int taille) {
    QImage image(taille, taille, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, and the rounded corners leave some unpainted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor fond = qcouleur(couleur, "#8a8f98");
    QPainterPath carre;
    carre.addRoundedRect(QRectF(0, 0, taille, taille), taille * 0.22, taille * 0.22);
    p.fillPath(carre, fond);

    // As large as fits: the digits fill the square but for a thin margin.
    QFont f;
    f.setFamilies({QStringLiteral("Roboto"), QStringLiteral("Lato"), QStringLiteral("DejaVu Sans"),
                   QStringLiteral("Helvetica Neue"), QStringLiteral("Segoe UI"),
                   QStringLiteral("Arial")});
    f.setWeight(QFont::Bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    const QString t = QString::fromStdString(texte);
    const double place = taille * 0.9;
    double px = taille * 0.78;
    // At size 22 the search starts at 17.16 and wants a width up to 19.8. If nothing fits, it
    // stops at 6 or just below and that size is used anyway.
    for (; px > 6; px -= 0.5) {
        f.setPixelSize(int(px));
        QFontMetricsF m(f);
        if (m.horizontalAdvance(t) <= place && m.capHeight() <= taille * 0.62) break;
    }
    f.setPixelSize(int(px));
    p.setFont(f);
    // The ink is chosen from the resolved background, so it also suits the fallback grey.
    p.setPen(qcouleur(encre_sur(fond.name().toStdString()), "#ffffff"));
    QFontMetricsF m(f);
    const double x = (taille - m.horizontalAdvance(t)) / 2.0;
    // drawText takes a baseline: capitals 12 high in 22 pixels give 17, leaving 5 above and below.
    const double y = (taille + m.capHeight()) / 2.0;
    p.drawText(QPointF(x, y), t);
    return image;
}

QIcon icone_barre(const std::string& texte, const std::string& couleur) {
    QIcon icone;
    for (int taille : TAILLES_ICONE_BARRE)
        icone.addPixmap(QPixmap::fromImage(image_icone_barre(texte, couleur, taille)));
    return icone;
}

} // namespace veltora
