// Font choice from preference lists, text measured and placed the way the controls lay it out,
// and the countdown digits composed at a fixed pitch so that they never shift sideways.
#pragma once

#include <QFont>
#include <QPointF>
#include <QRect>
#include <QString>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QPainter;
class QColor;

namespace veltora {

using Familles = std::vector<std::string>;

// Ordinary text, and numbers (main clock, statistics, durations, rhythm pills).
const Familles& FAMILLES_TEXTE();
const Familles& FAMILLES_CHIFFRES();

// Typefaces offered for the floating timer, keyed by the setting "overlay_police", in order.
struct PoliceOverlay {
    std::string cle;
    std::string libelle;
    Familles familles;
};
const std::vector<PoliceOverlay>& POLICES_OVERLAY();

// Families the system has, asked once per process (names without their foundry), with those the
// program registered itself.
const std::set<QString>& familles_dispo();

// Registers the typefaces shipped in "<ressources>/polices" (.ttf and .otf files) for this
// process and returns their families. A missing folder or a broken file adds nothing.
std::vector<QString> charger_polices(const std::string& ressources);

// The first installed family of the list, else "Helvetica Neue" (which the system then substitutes
// if it lacks it). The size is in logical pixels, rounded to a whole one: the design was drawn
// where a point is one pixel, and pixels keep its layouts on every system whatever its density.
QFont police(const Familles& familles, double taille, bool gras = false);
QFont police(const std::string& famille, double taille, bool gras = false);

// Width of a text in whole pixels, as the controls size themselves by it.
int mesure(const QFont& f, const QString& texte);

// Where a text hangs from its point: its centre, or the middle of its left end.
enum class Ancre { centre, ouest };
void dessiner_texte(QPainter& p, QPointF point, const QString& texte, const QFont& f,
                    const QColor& couleur, Ancre ancre = Ancre::centre);

// (digit pitch, colon pitch) in pixels for a font whose digits differ in width; nothing when the
// ten digits are already equal. A font that cannot be measured gives 0.6 and 0.3 of its size.
std::optional<std::pair<int, int>> pas_des_chiffres(const QFont& f);

// A countdown laid out around centre x: one cell per character at the fixed pitch, or the whole
// text as one cell when `pas` is nothing. Cells hold the text and its centre x.
struct Chiffres {
    std::vector<std::pair<QString, double>> cellules;
    double total = 0;
};
Chiffres disposer_chiffres(const QString& texte, const QFont& f, double cx,
                           std::optional<std::pair<int, int>> pas);

// Draws the countdown centred on (cx, cy); with `ombre`, each cell first gets a black copy 1 px
// right and 2 px lower. Returns the width drawn.
double dessiner_chiffres(QPainter& p, double cx, double cy, const QString& texte, const QFont& f,
                         const QColor& couleur, bool ombre = false);

// Where each character of that countdown starts on its baseline, as `dessiner_chiffres` places
// it. Empty when the text cannot be drawn a character at a time: a character that is not a
// clock's, or a font that shapes these characters in context.
std::vector<std::pair<QChar, QPointF>> origines_chiffres(double cx, double cy, const QString& texte,
                                                         const QFont& f);

// What changes on screen from one such countdown to the next: the boxes of the characters that
// differ, ink, smoothing and shadow included (empty when none does). Nothing when either text
// cannot be drawn a character at a time, or they differ in length: redraw it all then.
std::optional<QRect> zone_changee(double cx, double cy, const QString& avant, const QString& apres,
                                  const QFont& f, bool ombre);

// One character of such a countdown from its baseline origin, shadow included, the same pixels
// as its share of `dessiner_chiffres`. Draws nothing for a character `origines_chiffres` refuses.
void dessiner_caractere(QPainter& p, QPointF origine, QChar c, const QFont& f,
                        const QColor& couleur, bool ombre);

} // namespace veltora
