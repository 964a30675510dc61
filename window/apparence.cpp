#include "window/apparence.h"

#include "controls/polices.h"

#include <QApplication>
#include <QPalette>

namespace veltora {

namespace {
// The system's ordinary text size on a desktop at 96 dpi, in the text typeface.
constexpr double TAILLE_TEXTE_DEFAUT = 13;
} // namespace

void installer_apparence(const std::string& ressources) {
    charger_polices(ressources);
    // Every widget starts in the text typeface: a field made before its own font is set would
    // otherwise lay out once in the system's, and keep that face loaded for the session.
    QApplication::setFont(police(FAMILLES_TEXTE(), TAILLE_TEXTE_DEFAUT));
    // The windows draw their own colours. A palette alike in and out of focus spares every window
    // a whole repaint each time the user goes to another application and comes back.
    QPalette palette = QApplication::palette();
    for (int r = 0; r < QPalette::NColorRoles; ++r) {
        const auto role = QPalette::ColorRole(r);
        if (role != QPalette::NoRole)
            palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    }
    QApplication::setPalette(palette);
}

} // namespace veltora
