// Pointer events over a rectangle of the screen, caught by an X11 window that shows nothing.
// Laid over a window cut to its drawing, it lets the pointer in anywhere in the rectangle: the
// X server never lets a window's input reach past its visible shape.
#pragma once

#include <QPoint>
#include <functional>
#include <memory>

class QWidget;

namespace veltora {

class CapteurPointeur {
  public:
    // Points in the rectangle's coordinates (`local`) or on the screen (`ecran`); left button only.
    struct Rappels {
        std::function<void(QPoint local)> entree;
        std::function<void()> sortie;
        std::function<void(QPoint local, QPoint ecran, bool appuye)> mouvement;
        std::function<void(QPoint ecran)> appui;
        std::function<void(QPoint local)> relache;
    };
    virtual ~CapteurPointeur() = default;
    // Over `dessous`'s rectangle and just above it; to call after each move, resize or raise.
    virtual void placer(const QWidget& dessous) = 0;
    virtual void montrer(bool oui) = 0;
};

// Nothing where the program does not talk to an X server.
std::unique_ptr<CapteurPointeur> capteur_pointeur(CapteurPointeur::Rappels rappels);

} // namespace veltora
