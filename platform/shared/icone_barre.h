// The tray icon of Windows and Linux: the minutes left, drawn white or dark on a rounded square
// of the phase colour, so that they read at 22 pixels on a light or a dark panel.
#pragma once

#include <QIcon>
#include <QImage>
#include <string>

namespace veltora {

// Sizes the icon is drawn at; the tray picks the nearest.
inline constexpr int TAILLES_ICONE_BARRE[] = {16, 22, 24, 32, 44, 48, 64};

// `texte` from texte_icone, `couleur` a "#rrggbb" phase colour; one image of `taille` pixels.
QImage image_icone_barre(const std::string& texte, const std::string& couleur, int taille);
QIcon icone_barre(const std::string& texte, const std::string& couleur);

} // namespace veltora
