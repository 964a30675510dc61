/*
 * Gives a window a see-through or an opaque background and returns the matching colour.
 */
#include "platform/shared/transparence.h"

#include <QPalette>
#include <QWidget>

namespace veltora {

QColor fond_transparent(QWidget* fenetre) {
    if (fenetre && translucidite_possible()) {
        fenetre->setAttribute(Qt::WA_TranslucentBackground);
        return QColor(Qt::transparent);
    }
    // A null window also ends here, even where translucency is possible, and just gets the colour.
    QColor opaque(FOND_OPAQUE);
    if (fenetre) {
        QPalette pal = fenetre->palette();
        pal.setColor(QPalette::Window, opaque);
        fenetre->setPalette(pal);
        fenetre->setAutoFillBackground(true);
    }
    return opaque;
}

} // namespace veltora
