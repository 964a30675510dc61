// The floating timer: the countdown laid on the screen above every window, without frame or
// background, sharp while the pointer is over it, with its pause, play and expand buttons.
// Where the system gives a see-through window the pointer (X11, Wayland, Windows), the window is
// its own handle; on macOS a nearly invisible strip laid over it catches the pointer for it.
#pragma once

#include "core/config.h"
#include "core/moteur.h"
#include "floating/mesures_overlay.h"
#include "platform/shared/fabrique_couches.h"

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

class QPainter;
class QTimer;

namespace veltora {

class CapteurPointeur;
class SurfaceCouche;

class Overlay final : public QWidget {
  public:
    inline static const QString TITRE = QStringLiteral("Veltora-minuteur-flottant");

    // What the timer reads of the program and what its buttons and gestures do.
    struct Liens {
        std::function<EtatMoteur()> etat;
        std::function<std::string()> theme_name;
        std::function<void()> toggle;
        std::function<void()> show_main;
        std::function<void()> stop_glow;
        // A drag ended: the position is to be kept and saved.
        std::function<void()> deplacement_fini;
    };

    // `poignee_propre`: the window takes its own pointer events (everywhere but macOS).
    // `placement_libre`: the window goes where it is asked; else the compositor places it and
    // moves it when it is dragged. Given `couches`, the timer shows on the desktop's overlay
    // layer and the window itself stays hidden: it keeps the state, the sizes and the drawing.
    Overlay(const Reglages& reglages, Liens liens, bool poignee_propre, bool placement_libre = true,
            const FabriqueCouches& couches = {});
    ~Overlay() override;

    void mesurer();
    int largeur_chiffres(int corps) const;
    QFont police_horloge() const;
    std::string couleur_chiffres() const;
    void appliquer_reglages();
    void poser_alpha(double valeur);
    void survol(bool dessus);
    void stay_on_top();
    void on_tick();
    void apply_theme() {
        dernier_rendu_.reset();
        on_tick();
    }
    // The window's shape where it has no see-through background: the pixels its drawing covers.
    // `forme` composes it from the shapes of the ring and of each character, made once each;
    // `forme_peinte` paints the whole drawing to find it, as the buttons need.
    QRegion forme() const;
    QRegion forme_peinte() const;
    // Draws the whole timer on a painter whose origin is the window's corner.
    void peindre(QPainter& p) const;

    // Hover and gesture, from the window's own events or from a handle laid over it; points in
    // window coordinates, `ecran` on the screen.
    void montrer_boutons();
    void cacher_boutons();
    void pointeur_bouge(QPoint local);
    void pointeur_appuye(QPoint ecran);
    void pointeur_glisse(QPoint ecran);
    void pointeur_relache(QPoint local);
    bool presse() const { return geste_.en_cours(); }

    QRect rect_ecran() const { return {pos(), QSize(m_.L_TOTAL, m_.H_TOTAL)}; }
    std::optional<std::string> bouton_sous(double x, double y) const;
    const MesuresOverlay& mesures() const { return m_; }
    bool survole() const { return survole_; }
    const std::optional<std::string>& bouton_survole() const { return bouton_survole_; }
    bool decoupe() const { return decoupe_; }
    bool sur_couche() const { return couche_ != nullptr; }
    int rendus() const { return rendus_; }
    // After each move the window made itself, to keep a handle over it.
    std::function<void(QPoint)> sur_deplacement;

  protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void moveEvent(QMoveEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    using Rendu =
        std::tuple<std::string, Phase, bool, bool, std::optional<std::string>, bool, bool>;
    void redraw(std::optional<QRect> zone = std::nullopt);
    void dessiner_anneau(QPainter& p, const EtatMoteur& e) const;
    // "Pause après l'appel" under the digits while a break is owed.
    void dessiner_ligne_appel(QPainter& p, const QColor& encre) const;
    void dessiner_bouton(QPainter& p, const BoutonOverlay& b, bool survole,
                         const std::string& phase) const;
    void decouper();
    QRegion forme_de(const std::function<void(QPainter&)>& dessin) const;
    void oublier_formes();
    void capter_tout_le_rectangle();
    void poser_sur_couche(const FabriqueCouches& couches);
    void placer_couche();

    const Reglages& reglages_;
    Liens liens_;
    bool poignee_propre_;
    bool placement_libre_;
    MesuresOverlay m_;
    QColor fond_;
    bool decoupe_ = false;
    bool survole_ = false;
    std::optional<std::string> bouton_survole_;
    std::optional<Rendu> dernier_rendu_;
    GesteOverlay geste_;
    QTimer* sortie_ = nullptr;
    // Cut to its digits, the window takes the pointer over them alone: this catches it over the
    // whole rectangle.
    std::unique_ptr<CapteurPointeur> capteur_;
    std::unique_ptr<SurfaceCouche> couche_;
    double alpha_ = 1.0;
    int rendus_ = 0;
    // Shapes already found: the ring's, and each character's at its place (character, x and y in
    // 64ths of a pixel). Dropped whenever the settings change the drawing.
    mutable std::optional<QRegion> forme_anneau_;
    mutable std::optional<QRegion> forme_ligne_;
    mutable std::map<std::tuple<char16_t, long long, long long>, QRegion> formes_caracteres_;
    // The union of the ring and every character but the last, for the text those spell.
    mutable std::optional<std::pair<QString, QRegion>> forme_debut_;
    mutable std::optional<QFont> police_;
};

} // namespace veltora
