/*
 * Picks installed fonts from preference lists, then measures and draws text through two caches of
 * shaped glyphs. Measuring and drawing try the same steps in the same order: the per-font table of
 * clock characters, then the recently shaped lines, then plain Qt metrics, so a text takes the
 * width it was measured at. Countdowns are cut into cells by disposer_chiffres, which both the
 * full drawing and the per-character origins start from, so a partial repaint lands where the full
 * one did. The caches are function-local statics that hand out pointers into themselves, to be
 * used before the next lookup. Shipped typefaces must be registered by charger_polices before
 * police can choose them.
 */
#include "controls/polices.h"

#include <QCache>
#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace veltora {

// Order is preference: police takes the first name that is installed. The list is built on the
// first call and the reference stays good for the rest of the run.
const Familles& FAMILLES_TEXTE() {
    static const Familles f = {"Montserrat", "SF Pro Text", "Segoe UI", "Helvetica Neue"};
    return f;
}

const Familles& FAMILLES_CHIFFRES() {
    static const Familles f = {"Avenir Next", "Lato", "Roboto", "Helvetica Neue", "Segoe UI"};
    return f;
}

const std::vector<PoliceOverlay>& POLICES_OVERLAY() {
    static const std::vector<PoliceOverlay> p = {
        // Each list ends with what a Linux desktop has (the installer brings Roboto).
        {"rounded",
         "San Francisco",
         {"SF Pro Rounded", "SF Pro Display", "Helvetica Neue", "Segoe UI", "Roboto",
          "DejaVu Sans"}},
        {"mono",
         "Digitale",
         {"SF Mono", "Menlo", "Consolas", "Courier New", "DejaVu Sans Mono", "Liberation Mono"}},
        {"condensed",
         "Condensee",
         {"DIN Condensed", "DIN Alternate", "Haettenschweiler", "Impact", "Roboto Condensed",
          "DejaVu Sans Condensed"}},
    };
    return p;
}

namespace {

// Returned by mutable reference because charger_polices adds the families it registers to this
// same set, which police then consults.
std::set<QString>& familles_connues() {
    // Fonts installed while the program runs wait for the next start: the list is read once.
    static std::set<QString> dispo = [] {
        std::set<QString> s;
        for (QString f : QFontDatabase::families()) {
            // Qt may append the foundry in brackets: "Helvetica [Cronyx]" becomes "Helvetica", so
            // that the plain names of the preference lists match. Variants from several foundries
            // merge into one entry of the set.
            int crochet = f.indexOf(QLatin1String(" ["));
            if (crochet > 0) f.truncate(crochet);
            s.insert(f);
        }
        return s;
    }();
    return dispo;
}

} // namespace

const std::set<QString>& familles_dispo() {
    return familles_connues();
}

std::vector<QString> charger_polices(const std::string& ressources) {
    std::vector<QString> ajoutees;
    QDir dossier(QString::fromStdString(ressources) + QStringLiteral("/polices"));
    // Filtered here rather than by name patterns, which would bring in a regular-expression
    // engine for the whole session.
    const QStringList fichiers = dossier.entryList(QDir::Files, QDir::Name);
    for (const QString& nom : fichiers) {
        if (!nom.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) &&
            !nom.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive))
            continue;
        int id = QFontDatabase::addApplicationFont(dossier.filePath(nom));
        // Qt gives a negative id for a file it cannot load; skipping it lets the remaining files
        // register.
        if (id < 0) continue;
        for (const QString& famille : QFontDatabase::applicationFontFamilies(id)) {
            // The known list may have been read before this font was added, so the family is
            // inserted by hand; if it is there already, the set ignores it.
            familles_connues().insert(famille);
            // A family spread over several files, such as a regular and a bold one, is reported
            // once, in the order of the sorted file names.
            if (std::find(ajoutees.begin(), ajoutees.end(), famille) == ajoutees.end())
                ajoutees.push_back(famille);
        }
    }
    return ajoutees;
}

// Names are compared exactly, case included. With no match, the font is still built on the default
// name and Qt substitutes a face.
QFont police(const Familles& familles, double taille, bool gras) {
    QString choisie = QStringLiteral("Helvetica Neue");
    for (const auto& f : familles) {
        QString q = QString::fromStdString(f);
        if (familles_dispo().count(q)) {
            choisie = q;
            break;
        }
    }
    QFont font(choisie);
    // Clamped before rounding, so the result fits an int and is at least 1, as setPixelSize
    // requires: 11.5 gives 12, 0 gives 1, and an infinite or NaN size gives 1.
    font.setPixelSize(
        int(std::lround(std::isfinite(taille) ? std::clamp(taille, 1.0, 4096.0) : 1)));
    font.setWeight(gras ? QFont::Bold : QFont::Normal);
    return font;
}

QFont police(const std::string& famille, double taille, bool gras) {
    return police(Familles{famille}, taille, gras);
}

namespace {

// A countdown's characters, shaped once per font: the glyph of each, its advance, and the step
// from each to the next as the shaper places the pair, kerning included. A clock repaints every
// second, and shaping its few characters anew each time cost more than drawing them.
constexpr int N_HORLOGE = 11;

// Index of a character in the tables below: digits are their own value, the colon is 10. The -1
// for anything else must be caught before indexing, which glyphes_horloge does for the whole text.
int rang_horloge(QChar c) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) return c.unicode() - u'0';
    return c == QLatin1Char(':') ? 10 : -1;
}

QChar caractere_horloge(int rang) {
    return rang == 10 ? QLatin1Char(':') : QChar(u'0' + rang);
}

struct GlyphesHorloge {
    // False where the font shapes these characters in context (a ligature, another glyph beside
    // a neighbour, a fallback face): texts are then shaped whole, as any other.
    bool utilisable = false;
    QRawFont brute;
    std::array<quint32, N_HORLOGE> glyphe{};
    std::array<double, N_HORLOGE> avance{};
    // Row is the left character, column the right one: the step from "1" to ":" is at 1 * 11 + 10
    // = 21.
    std::array<double, N_HORLOGE * N_HORLOGE> pas{};
    // Each glyph's ink around its origin.
    std::array<QRectF, N_HORLOGE> encre{};
    double montee = 0;
    double descente = 0;
};

QList<QGlyphRun> faconner(const QString& texte, const QFont& f) {
    QTextLayout mise(texte, f);
    mise.beginLayout();
    mise.createLine();
    mise.endLayout();
    return mise.glyphRuns();
}

// Any early return leaves `utilisable` false, and that refusal is cached like a success. The first
// pass records the eleven characters alone; the second shapes all 121 ordered pairs and checks
// that each neighbour keeps its glyph, its face and its baseline.
GlyphesHorloge preparer_glyphes(const QFont& f) {
    GlyphesHorloge g;
    QFontMetricsF m(f);
    g.montee = m.ascent();
    g.descente = m.descent();
    for (int i = 0; i < N_HORLOGE; ++i) {
        const QString seul(caractere_horloge(i));
        QList<QGlyphRun> runs = faconner(seul, f);
        if (runs.size() != 1 || runs[0].glyphIndexes().size() != 1) return g;
        if (i == 0) g.brute = runs[0].rawFont();
        // course_glyphes puts a whole text in one run with one raw font, so a character taken from
        // a fallback face rules the table out.
        if (!g.brute.isValid() || runs[0].rawFont() != g.brute) return g;
        g.glyphe[i] = runs[0].glyphIndexes()[0];
        g.avance[i] = m.horizontalAdvance(seul);
        g.encre[i] = g.brute.boundingRect(g.glyphe[i]);
    }
    for (int i = 0; i < N_HORLOGE; ++i)
        for (int j = 0; j < N_HORLOGE; ++j) {
            const QChar deux[2] = {caractere_horloge(i), caractere_horloge(j)};
            const QString paire(deux, 2);
            QList<QGlyphRun> runs = faconner(paire, f);
            if (runs.size() != 1) return g;
            const QList<quint32> idx = runs[0].glyphIndexes();
            const QList<QPointF> pos = runs[0].positions();
            // A replaced glyph or a vertical shift would be lost when the text is rebuilt from
            // separate glyphs on a flat baseline, so either one refuses the font.
            if (idx.size() != 2 || pos.size() != 2 || idx[0] != g.glyphe[i] ||
                idx[1] != g.glyphe[j] || pos[0].y() != pos[1].y() || runs[0].rawFont() != g.brute)
                return g;
            g.pas[i * N_HORLOGE + j] = pos[1].x() - pos[0].x();
        }
    g.utilisable = true;
    return g;
}

// The font's prepared glyphs when every character of the text is a countdown's, else null. The
// pointer holds until the next call with another font, which may move the table.
const GlyphesHorloge* glyphes_horloge(const QFont& f, const QString& texte) {
    // Empty text must stop here: largeur_glyphes reads the last character.
    if (texte.isEmpty() || texte.size() > 16) return nullptr;
    for (QChar c : texte)
        if (rang_horloge(c) < 0) return nullptr;
    // A handful of fonts in a session; the sizes the settings' slider runs through are dropped
    // together now and then.
    static QHash<QFont, GlyphesHorloge> connues;
    auto it = connues.constFind(f);
    if (it == connues.constEnd()) {
        // Emptied before the insertion, so the new entry survives, but pointers obtained earlier
        // for other fonts are then dead.
        if (connues.size() >= 64) connues.clear();
        it = connues.insert(f, preparer_glyphes(f));
    }
    return it->utilisable ? &*it : nullptr;
}

// Steps between neighbours plus the last character's own advance: "1:5" is step(1, :) + step(:, 5)
// + advance(5). The text must be non-empty and hold clock characters alone.
double largeur_glyphes(const GlyphesHorloge& g, const QString& texte) {
    double x = 0;
    for (qsizetype i = 0; i + 1 < texte.size(); ++i)
        x += g.pas[rang_horloge(texte[i]) * N_HORLOGE + rang_horloge(texte[i + 1])];
    return x + g.avance[rang_horloge(texte.back())];
}

// Positions start at x = 0 on the baseline, so the point given to drawGlyphRun is the baseline
// origin of the first character. The steps are those largeur_glyphes adds up.
QGlyphRun course_glyphes(const GlyphesHorloge& g, const QString& texte) {
    QList<quint32> idx;
    QList<QPointF> pos;
    idx.reserve(texte.size());
    pos.reserve(texte.size());
    double x = 0;
    for (qsizetype i = 0; i < texte.size(); ++i) {
        int r = rang_horloge(texte[i]);
        idx.append(g.glyphe[r]);
        pos.append(QPointF(x, 0));
        if (i + 1 < texte.size()) x += g.pas[r * N_HORLOGE + rang_horloge(texte[i + 1])];
    }
    QGlyphRun run;
    run.setRawFont(g.brute);
    run.setGlyphIndexes(idx);
    run.setPositions(pos);
    return run;
}

// Any other line of text, shaped once while it is among the last few drawn: a label repaints
// with the region around it far more often than its words change.
struct TexteFaconne {
    QList<QGlyphRun> runs;
    double montee_ligne = 0;
    double largeur = 0;
    double montee = 0;
    double descente = 0;
};

// Held until the next line is shaped, which may push this one out.
const TexteFaconne* texte_faconne(const QFont& f, const QString& texte) {
    // Newlines and tabs need more than one plainly shaped line, and long texts would weigh on the
    // cache. Null sends the callers to their uncached Qt path.
    if (texte.size() > 200 || texte.contains(QLatin1Char('\n')) ||
        texte.contains(QLatin1Char('\t')))
        return nullptr;
    // Each entry has the default cost of 1, so 64 lines are kept and the least recently used goes
    // first.
    static QCache<std::pair<QFont, QString>, TexteFaconne> recents(64);
    std::pair<QFont, QString> cle{f, texte};
    if (TexteFaconne* t = recents.object(cle)) return t;
    auto t = std::make_unique<TexteFaconne>();
    QTextLayout mise(texte, f);
    mise.beginLayout();
    QTextLine ligne = mise.createLine();
    mise.endLayout();
    if (!ligne.isValid()) return nullptr;
    t->runs = mise.glyphRuns();
    // Glyph positions in `runs` count from the top of the layout, not from the baseline; drawing
    // subtracts this ascent to make up for it.
    t->montee_ligne = ligne.ascent();
    QFontMetricsF m(f);
    t->largeur = m.horizontalAdvance(texte);
    t->montee = m.ascent();
    t->descente = m.descent();
    TexteFaconne* brut = t.get();
    // The cache takes ownership, and deletes the object itself if it refuses it, hence the raw
    // pointer copied beforehand and returned on success alone.
    return recents.insert(cle, t.release()) ? brut : nullptr;
}

double largeur_texte(const QFont& f, const QString& texte) {
    if (const GlyphesHorloge* g = glyphes_horloge(f, texte)) return largeur_glyphes(*g, texte);
    if (const TexteFaconne* t = texte_faconne(f, texte)) return t->largeur;
    return QFontMetricsF(f).horizontalAdvance(texte);
}

} // namespace

int mesure(const QFont& f, const QString& texte) {
    return int(std::lround(largeur_texte(f, texte)));
}

// `point.y()` is the middle of the line's height. With an ascent of 20 and a descent of 6, y = 50
// puts the baseline at 50 + (20 - 6) / 2 = 57, and the line spans 37 to 63. The painter keeps the
// font and pen set here.
void dessiner_texte(QPainter& p, QPointF point, const QString& texte, const QFont& f,
                    const QColor& couleur, Ancre ancre) {
    p.setFont(f);
    p.setPen(couleur);
    if (const GlyphesHorloge* g = glyphes_horloge(f, texte)) {
        double x = point.x();
        if (ancre == Ancre::centre) x -= largeur_glyphes(*g, texte) / 2;
        p.drawGlyphRun(QPointF(x, point.y() + (g->montee - g->descente) / 2),
                       course_glyphes(*g, texte));
        return;
    }
    if (const TexteFaconne* t = texte_faconne(f, texte)) {
        double x = point.x();
        if (ancre == Ancre::centre) x -= t->largeur / 2;
        const double base = point.y() + (t->montee - t->descente) / 2;
        // The point is the top of the layout: with the baseline at 57 and a line ascent of 20, the
        // runs are drawn from 37.
        for (const QGlyphRun& run : t->runs)
            p.drawGlyphRun(QPointF(x, base - t->montee_ligne), run);
        return;
    }
    QFontMetricsF m(f);
    double x = point.x();
    if (ancre == Ancre::centre) x -= m.horizontalAdvance(texte) / 2;
    // Centred on the line's full height, ascent and descent, as the layouts were measured.
    double base = point.y() + (m.ascent() - m.descent()) / 2;
    p.drawText(QPointF(x, base), texte);
}

std::optional<std::pair<int, int>> pas_des_chiffres(const QFont& f) {
    // A clock repaints every second: remember each font's answer.
    static QHash<QFont, std::optional<std::pair<int, int>>> connus;
    // "Nothing" is a valid remembered answer too, so the test is on the key being present and not
    // on the value.
    auto it = connus.constFind(f);
    if (it != connus.constEnd()) return *it;

    QFontMetricsF m(f);
    std::vector<int> largeurs;
    for (char c = '0'; c <= '9'; ++c)
        largeurs.push_back(mesure(f, QString(QChar(c))));
    std::optional<std::pair<int, int>> r;
    // No digit has a measurable width, so the pitch comes from the font size, truncated: 20 px
    // gives 12 for digits and 6 for the colon.
    if (std::all_of(largeurs.begin(), largeurs.end(), [](int l) { return l <= 0; })) {
        double taille = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
        r = std::pair{int(taille * 0.6), int(taille * 0.3)};
    } else if (std::adjacent_find(largeurs.begin(), largeurs.end(), std::not_equal_to<>()) !=
               largeurs.end()) {
        // The widest digit sets the pitch so that every digit fits its cell. Widths are compared
        // after rounding to whole pixels, so digits differing by less may count as equal.
        r = std::pair{*std::max_element(largeurs.begin(), largeurs.end()),
                      mesure(f, QStringLiteral(":"))};
    }
    if (connus.size() >= 256) connus.clear();
    connus.insert(f, r);
    return r;
}

// With a pitch of (12, 6) and cx = 100, "12:30" totals 4 * 12 + 6 = 54 and starts at 73, giving
// cell centres 79, 91, 100, 109 and 121. A character other than the colon takes the digit pitch.
Chiffres disposer_chiffres(const QString& texte, const QFont& f, double cx,
                           std::optional<std::pair<int, int>> pas) {
    Chiffres c;
    if (!pas) {
        c.total = mesure(f, texte);
        c.cellules.emplace_back(texte, cx);
        return c;
    }
    auto cellule = [&](QChar ch) { return ch == QLatin1Char(':') ? pas->second : pas->first; };
    for (QChar ch : texte)
        c.total += cellule(ch);
    double x = cx - c.total / 2;
    for (QChar ch : texte) {
        double l = cellule(ch);
        c.cellules.emplace_back(QString(ch), x + l / 2);
        x += l;
    }
    return c;
}

double dessiner_chiffres(QPainter& p, double cx, double cy, const QString& texte, const QFont& f,
                         const QColor& couleur, bool ombre) {
    Chiffres c = disposer_chiffres(texte, f, cx, pas_des_chiffres(f));
    for (const auto& [t, x] : c.cellules) {
        // The shadow goes first so that the cell's own ink covers it.
        if (ombre) dessiner_texte(p, {x + 1, cy + 2}, t, f, QColor(0, 0, 0));
        dessiner_texte(p, {x, cy}, t, f, couleur);
    }
    return c.total;
}

std::vector<std::pair<QChar, QPointF>> origines_chiffres(double cx, double cy, const QString& texte,
                                                         const QFont& f) {
    std::vector<std::pair<QChar, QPointF>> origines;
    Chiffres c = disposer_chiffres(texte, f, cx, pas_des_chiffres(f));
    for (const auto& [t, centre] : c.cellules) {
        const GlyphesHorloge* g = glyphes_horloge(f, t);
        if (!g) return {};
        // Same arithmetic as the clock branch of dessiner_texte with a centred anchor; change one
        // and the other must follow, or characters redrawn singly will jump.
        double x = centre - largeur_glyphes(*g, t) / 2;
        const double base = cy + (g->montee - g->descente) / 2;
        // Cells at a fixed pitch hold one character, so this loop advances just for the single
        // cell that holds a whole text.
        for (qsizetype i = 0; i < t.size(); ++i) {
            origines.emplace_back(t[i], QPointF(x, base));
            if (i + 1 < t.size())
                x += g->pas[rang_horloge(t[i]) * N_HORLOGE + rang_horloge(t[i + 1])];
        }
    }
    return origines;
}

void dessiner_caractere(QPainter& p, QPointF origine, QChar c, const QFont& f,
                        const QColor& couleur, bool ombre) {
    const QString seul(c);
    const GlyphesHorloge* g = glyphes_horloge(f, seul);
    if (!g) return;
    QGlyphRun run = course_glyphes(*g, seul);
    if (ombre) {
        p.setPen(QColor(0, 0, 0));
        // The offset must match the one in dessiner_chiffres and the wider margins in
        // zone_changee.
        p.drawGlyphRun(origine + QPointF(1, 2), run);
    }
    p.setPen(couleur);
    p.drawGlyphRun(origine, run);
}

std::optional<QRect> zone_changee(double cx, double cy, const QString& avant, const QString& apres,
                                  const QFont& f, bool ombre) {
    const auto a = origines_chiffres(cx, cy, avant, f);
    const auto b = origines_chiffres(cx, cy, apres, f);
    if (a.empty() || a.size() != b.size()) return std::nullopt;
    auto boite = [&](const std::pair<QChar, QPointF>& co) {
        const GlyphesHorloge* g = glyphes_horloge(f, QString(co.first));
        // Smoothing spills a pixel past the outline; the shadow lies one right, two down.
        QRectF r = g->encre[rang_horloge(co.first)].translated(co.second);
        // The shadow adds its 1 px to the right margin and its 2 px to the bottom one, making 3
        // and 4. toAlignedRect then rounds outward, so no partly covered pixel is left out.
        return r.adjusted(-2, -2, ombre ? 3 : 2, ombre ? 4 : 2).toAlignedRect();
    };
    QRect zone;
    // A pair differs by its character or by its origin, so an unchanged digit that moved counts
    // too. Old and new boxes are both joined, to erase the one and paint the other: at a fixed
    // pitch, "12:30" to "12:29" covers the last two cells' characters.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) zone |= boite(a[i]) | boite(b[i]);
    return zone;
}

} // namespace veltora
