// A surface laid on the desktop's overlay layer, above every window, never given the keyboard
// and never managed by the window manager: where the compositor offers that layer, the floating
// timer and the glow's bands are such surfaces instead of windows.
#pragma once

#include "platform/shared/couche_calcul.h"
#include "platform/shared/fabrique_couches.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace veltora {

// Pointer events, in the surface's own coordinates; left button only.
struct RappelsCouche {
    // Paints the surface on a transparent picture of its size, clipped to what changed.
    std::function<void(QPainter&)> peindre;
    // The surface's opacity, 0 to 1, applied to what was painted; none: fully opaque.
    std::function<double()> opacite;
    std::function<void(QPoint)> entree;
    std::function<void()> sortie;
    std::function<void(QPoint)> mouvement;
    std::function<void(QPoint)> appui;
    std::function<void(QPoint)> relache;
};

class SurfaceCouche {
  public:
    using Rappels = RappelsCouche;
    virtual ~SurfaceCouche() = default;
    virtual void placer(const PlacementCouche& p) = 0;
    // Where the pointer is caught; everywhere else it goes through to what lies below. Empty:
    // nowhere.
    virtual void zones_saisie(const std::vector<QRect>& zones) = 0;
    // Paints again and shows it, only `zone` when given (the rest stays as it was); several
    // calls before the compositor is ready make one.
    virtual void repeindre(const QRect& zone = {}) = 0;
    // While it animates, each picture waits for the compositor to have shown the last one.
    virtual void animer(bool oui) = 0;
};

} // namespace veltora
