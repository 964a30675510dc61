/*
 * Paints one icon, picked by the stored name, in the palette's muted colour; a theme change
 * refreshes ink and surface and ignores the accent it is given.
 */
#include "controls/icone_stat.h"

#include "controls/formes.h"

#include <QPainter>

namespace veltora {

IconeStat::IconeStat(QWidget* parent, std::string nom, const Palette& theme)
    : Controle(parent, theme), nom_(std::move(nom)) {
    setFixedSize(22, 22);
    redraw();
}

void IconeStat::apply_theme(const Palette& theme, std::optional<std::string>,
                            std::optional<std::string> fond) {
    retenir_theme(theme, std::nullopt, std::move(fond));
}

void IconeStat::calculer() {
    fond_ = qcouleur(surface(theme_.card));
    encre_ = qcouleur(theme_.muted);
}

void IconeStat::peindre(QPainter& p) {
    dessiner_icone_stat(p, nom_, encre_);
}

} // namespace veltora
