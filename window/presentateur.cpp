/*
 * Passes the engine's display calls on to the main window's widgets and keeps no copy of what they
 * show. What lies outside those widgets, such as the duration lock, the menu-bar item and the
 * floating timer, is reached through the public callbacks. Each callback is tested before its
 * call, so one left unset is skipped. The window and the settings are held by reference and must
 * outlive this object.
 */
#include "window/presentateur.h"

#include "themes/teintes.h"
#include "window/anneau.h"
#include "window/boutons_minuteur.h"
#include "window/chrome.h"
#include "window/entete.h"
#include "window/fenetre_principale.h"
#include "window/vue_accueil.h"

namespace veltora {

Presentateur::Presentateur(FenetrePrincipale& fenetre, const Reglages& reglages,
                           bool mouvement_reduit)
    : fenetre_(fenetre), reglages_(reglages), mouvement_reduit_(mouvement_reduit) {}

std::string Presentateur::theme_name() const {
    return reglages_.get(CLE_DARK) ? "dark" : "light";
}

void Presentateur::titre_fenetre(const std::string& titre) {
    fenetre_.setWindowTitle(QString::fromStdString(titre));
    if (sur_etat) sur_etat();
}

void Presentateur::dessine_horloge(const std::string& texte) {
    fenetre_.accueil()->anneau()->dessine_horloge(QString::fromStdString(texte));
}

void Presentateur::texte_phase(const std::string& libelle) {
    fenetre_.accueil()->set_phase(QString::fromStdString(libelle));
}

void Presentateur::texte_cycle(const std::string& texte) {
    fenetre_.accueil()->anneau()->set_cycle(QString::fromStdString(texte));
}

void Presentateur::arc(double etendue) {
    fenetre_.accueil()->anneau()->set_etendue(etendue);
}

void Presentateur::note_longue(const std::string& texte) {
    fenetre_.accueil()->set_note(QString::fromStdString(texte));
}

void Presentateur::note_appel(const std::string& texte) {
    fenetre_.entete()->set_note(texte);
}

void Presentateur::set_bouton_principal(const std::string& glyphe, const std::string& libelle) {
    fenetre_.accueil()->boutons()->set_bouton_principal(glyphe, libelle);
    // Called after the button has changed, so a listener that reads it back finds the new label.
    if (sur_etat) sur_etat();
}

void Presentateur::verrou_durees(bool verrou) {
    if (sur_verrou) sur_verrou(verrou);
}

void Presentateur::recolorer(Phase phase) {
    // The tints are worked out again from the settings at each call, so a changed theme or phase
    // colour shows at the next recolouring with no cache to clear.
    fenetre_.apply_theme(
        teintes_fenetre(theme_name(), id_phase(phase), &reglages_.json(), mouvement_reduit_));
}

bool Presentateur::fenetre_visible() const {
    return fenetre_.chrome().fenetre_visible();
}

void Presentateur::rafraichir_barre() {
    if (sur_barre) sur_barre();
}
void Presentateur::rafraichir_flottant() {
    if (sur_flottant) sur_flottant();
}

} // namespace veltora
