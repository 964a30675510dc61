// The pieces the break panel's parts build their rows from.
#pragma once

#include <QLabel>
#include <QMargins>
#include <algorithm>
#include <string>
#include <vector>

namespace veltora {

class Pilule;

inline QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// A see-through row holding one element with its margins; the row is what shows and hides.
QWidget* rang_pause(QWidget* parent, QWidget* element, QMargins marges,
                    Qt::Alignment alignement = {});

// A wrapped text that asks for the height it takes at its wrap width. A plain label guesses a
// narrower width for a short text, and the window would keep a blank band for lines never drawn.
class TexteEnveloppe : public QLabel {
  public:
    using QLabel::QLabel;
    QSize sizeHint() const override {
        const int w = maximumWidth();
        if (w >= QWIDGETSIZE_MAX) return QLabel::sizeHint();
        return {w, heightForWidth(w)};
    }
    // The layout asks with the width of its column, which can be wider than the text's own
    // limit: the lines break at the limit, so the height is counted there too.
    int heightForWidth(int w) const override {
        return QLabel::heightForWidth(std::min(w, maximumWidth()));
    }
};

QLabel* texte_pause(QWidget* parent, double taille, bool gras = false, bool italique = false,
                    Qt::Alignment alignement = Qt::AlignLeft);

// Pills side by side, 8 px apart, centred or from the left.
QWidget* ligne_pilules(QWidget* parent, const std::vector<Pilule*>& pilules, QMargins marges,
                       Qt::Alignment alignement);

} // namespace veltora
