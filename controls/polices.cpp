#include "controls/polices.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>

namespace veltora {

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

std::set<QString>& familles_connues() {
    // Fonts installed while the program runs wait for the next start: the list is read once.
    static std::set<QString> dispo = [] {
        std::set<QString> s;
        for (QString f : QFontDatabase::families()) {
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
        if (id < 0) continue;
        for (const QString& famille : QFontDatabase::applicationFontFamilies(id)) {
            familles_connues().insert(famille);
            if (std::find(ajoutees.begin(), ajoutees.end(), famille) == ajoutees.end())
                ajoutees.push_back(famille);
        }
    }
    return ajoutees;
}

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
    font.setPixelSize(
        int(std::lround(std::isfinite(taille) ? std::clamp(taille, 1.0, 4096.0) : 1)));
    font.setWeight(gras ? QFont::Bold : QFont::Normal);
    return font;
}

QFont police(const std::string& famille, double taille, bool gras) {
    return police(Familles{famille}, taille, gras);
}

int mesure(const QFont& f, const QString& texte) {
    return int(std::lround(QFontMetricsF(f).horizontalAdvance(texte)));
}

void dessiner_texte(QPainter& p, QPointF point, const QString& texte, const QFont& f,
                    const QColor& couleur, Ancre ancre) {
    QFontMetricsF m(f);
    double x = point.x();
    if (ancre == Ancre::centre) x -= m.horizontalAdvance(texte) / 2;
    // Centred on the line's full height, ascent and descent, as the layouts were measured.
    double base = point.y() + (m.ascent() - m.descent()) / 2;
    p.setFont(f);
    p.setPen(couleur);
    p.drawText(QPointF(x, base), texte);
}

std::optional<std::pair<int, int>> pas_des_chiffres(const QFont& f) {
    // A clock repaints every second: remember each font's answer.
    static std::map<QString, std::optional<std::pair<int, int>>> connus;
    QString cle = f.key();
    auto it = connus.find(cle);
    if (it != connus.end()) return it->second;

    QFontMetricsF m(f);
    std::vector<int> largeurs;
    for (char c = '0'; c <= '9'; ++c)
        largeurs.push_back(mesure(f, QString(QChar(c))));
    std::optional<std::pair<int, int>> r;
    if (std::all_of(largeurs.begin(), largeurs.end(), [](int l) { return l <= 0; })) {
        double taille = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF();
        r = std::pair{int(taille * 0.6), int(taille * 0.3)};
    } else if (std::adjacent_find(largeurs.begin(), largeurs.end(), std::not_equal_to<>()) !=
               largeurs.end()) {
        r = std::pair{*std::max_element(largeurs.begin(), largeurs.end()),
                      mesure(f, QStringLiteral(":"))};
    }
    connus.emplace(cle, r);
    return r;
}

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
        if (ombre) dessiner_texte(p, {x + 1, cy + 2}, t, f, QColor(0, 0, 0));
        dessiner_texte(p, {x, cy}, t, f, couleur);
    }
    return c.total;
}

} // namespace veltora
