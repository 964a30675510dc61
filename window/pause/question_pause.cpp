/*
 * Lays out a title, a subtitle and a two-column grid of tiles, one tile per entry of ETATS(). The
 * tiles all receive the same `choisir`, so the caller hears of a press directly, while marking a
 * tile is a separate step that the caller asks for through marquer() or effacer(). apply_theme()
 * recolours the texts and tiles and keeps the current mark.
 */
#include "window/pause/question_pause.h"

#include "breaks/selection.h"
#include "controls/case_etat.h"
#include "window/elements.h"
#include "window/geometrie.h"
#include "window/pause/elements_pause.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace veltora {

namespace {

// Two tiles and the 10 px gap set on the grid below fill the content width: 400 would give 195 +
// 10 + 195. Change the gap in both places.
constexpr int LARGEUR_CASE = (LARGEUR_CONTENU - 10) / 2;

} // namespace

QuestionPause::QuestionPause(QWidget* parent, const Palette& theme,
                             std::function<void(const std::string&)> choisir)
    : QWidget(parent) {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 2, 0, 0);
    v->setSpacing(0);
    titre_ = texte_pause(this, 22, true, false, Qt::AlignHCenter);
    titre_->setText(QStringLiteral("Qu'est-ce qui fatigue ?"));
    titre_->setContentsMargins(0, 2, 0, 4);
    sous_titre_ = texte_pause(this, 13, false, false, Qt::AlignHCenter);
    sous_titre_->setText(QStringLiteral("Un choix, et la pause s'adapte."));
    sous_titre_->setContentsMargins(0, 0, 0, 16);
    // The card's text width, until the first break sets the one it really has.
    sous_titre_->setMaximumWidth(std::max(260, LARGEUR_CONTENU - 44));
    v->addWidget(titre_);
    // Held at the text width: centred as a block, or its centred lines would lean left.
    v->addWidget(sous_titre_, 0, Qt::AlignHCenter);
    auto* grille = new QGridLayout;
    grille->setContentsMargins(0, 0, 0, 0);
    grille->setHorizontalSpacing(10);
    grille->setVerticalSpacing(10);
    const auto& etats = ETATS();
    for (std::size_t i = 0; i < etats.size(); ++i) {
        auto* c = new CaseEtat(this, etats[i].cle, etats[i].libelle, etats[i].icone, choisir, theme,
                               LARGEUR_CASE);
        c->setFixedSize(LARGEUR_CASE, CaseEtat::HAUTEUR);
        cases_.push_back(c);
        // Filled row by row: i = 3 goes to row 1, column 1.
        grille->addWidget(c, int(i / 2), int(i % 2));
    }
    v->addLayout(grille);
    v->addSpacing(10); // the last row's space below it
}

void QuestionPause::effacer() {
    for (CaseEtat* c : cases_)
        c->marquer(false);
}

// Every tile is visited, so the earlier mark goes away by itself; a key that no tile has leaves
// them all unmarked.
void QuestionPause::marquer(const std::string& cle, const std::string& accent) {
    for (CaseEtat* c : cases_)
        c->marquer(c->cle() == cle, accent);
}

void QuestionPause::apply_theme(const TeintesFenetre& t) {
    const Palette& p = t.palette;
    encrer(titre_, p.text, p.bg);
    encrer(sous_titre_, p.muted, p.bg);
    for (CaseEtat* c : cases_) {
        c->apply_theme(p, std::nullopt, p.bg);
        // Here the new accent reaches a tile only through marquer(), so the chosen one is marked
        // again.
        if (c->choisie()) c->marquer(true, t.accent);
    }
}

} // namespace veltora
