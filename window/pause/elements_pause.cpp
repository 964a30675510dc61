#include "window/pause/elements_pause.h"

#include "controls/pilule.h"
#include "controls/polices.h"

#include <QHBoxLayout>

namespace veltora {

QWidget* rang_pause(QWidget* parent, QWidget* element, QMargins marges, Qt::Alignment alignement) {
    auto* r = new QWidget(parent);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(marges);
    h->setSpacing(0);
    element->setParent(r);
    // Labels fill the row up to their wrap width; fixed-size elements take the alignment.
    if (alignement) {
        h->addWidget(element, 1, alignement);
    } else {
        h->addWidget(element, 1);
        // A left-aligned text narrower than its row starts at the row's left edge.
        auto* l = qobject_cast<QLabel*>(element);
        if (l && (l->alignment() & Qt::AlignLeft)) h->addStretch(0);
    }
    return r;
}

QLabel* texte_pause(QWidget* parent, double taille, bool gras, bool italique,
                    Qt::Alignment alignement) {
    QLabel* l = new TexteEnveloppe(parent);
    l->setFont(police(FAMILLES_TEXTE(), taille, gras));
    if (italique) {
        QFont f = l->font();
        f.setItalic(true);
        l->setFont(f);
    }
    l->setWordWrap(true);
    l->setAlignment(alignement | Qt::AlignVCenter);
    return l;
}

QWidget* ligne_pilules(QWidget* parent, const std::vector<Pilule*>& pilules, QMargins marges,
                       Qt::Alignment alignement) {
    auto* r = new QWidget(parent);
    auto* h = new QHBoxLayout(r);
    h->setContentsMargins(marges);
    h->setSpacing(8); // 4 px on each side of every pill
    if (alignement != Qt::AlignLeft) h->addStretch(1);
    for (Pilule* p : pilules) {
        p->setParent(r);
        h->addWidget(p);
    }
    h->addStretch(1);
    return r;
}

} // namespace veltora
