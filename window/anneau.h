// The timer face: a ring whose arc fills clockwise from the top as the phase runs, the countdown
// in fixed-pitch digits and the cycle text inside it. It changes every second for the whole day:
// the background and the track are drawn once into a pixmap, and a second repaints only the
// digits and the arc's step.
#pragma once

#include "controls/controle.h"
#include "themes/couleurs.h"

#include <QFont>
#include <QPainterPath>
#include <QPixmap>
#include <string>

namespace veltora {

class Anneau : public Controle {
  public:
    static constexpr double Y_HORLOGE = 98; // radius - 12
    static constexpr double Y_CYCLE = 134;  // radius + 24
    static constexpr double TAILLE_HORLOGE = 52;
    // The widest the countdown may be: the track's inside less 10 px on each side. Only a
    // countdown with hours in a wide family comes near it; it then gets a smaller size rather
    // than digits over the ring.
    static constexpr double LARGEUR_MAX_HORLOGE = 180;

    Anneau(QWidget* parent, const Palette& theme);

    // The countdown ("25:00", "1:05:09").
    void dessine_horloge(const QString& texte);
    void set_cycle(const QString& texte);
    // Degrees from the top; negative runs clockwise. 0 shows the track alone.
    void set_etendue(double etendue);
    // Track, arc (accent), digits (text) and cycle text (muted), on bg.
    void apply_theme(const Palette& theme, const std::string& accent);

    const QString& horloge() const { return horloge_; }
    const QString& cycle() const { return cycle_; }
    double etendue() const { return etendue_; }
    const QFont& police_horloge() const { return police_horloge_; }
    // The clock's font for a text: 52 bold in the figure family, smaller only when that would
    // be wider than LARGEUR_MAX_HORLOGE. It depends only on the text's shape, so it stays the
    // same from one second to the next.
    static QFont police_pour(const QString& texte);

    // Static text named by the countdown, the cycle text as its description.
    Accessible accessible() const override;

  protected:
    void calculer() override;
    void peindre(QPainter& p) override;

    // Where the digits of `f` may ink, with a margin for antialiasing.
    static QRect zone_horloge(const QFont& f);
    // Where the stroke changes between two extents.
    static QRect zone_arc(double de, double a);

  private:
    QString horloge_ = QStringLiteral("00:00");
    QString cycle_ = QStringLiteral("Cycle 1 sur 4");
    double etendue_ = 0;
    QFont police_horloge_, police_cycle_;
    QPainterPath arc_;
    QPixmap piste_fixe_; // bg and track, at the widget's pixel density
    QColor piste_, trait_, encre_, discret_;
};

} // namespace veltora
