#include "platform/shared/telecommande.h"

#include "core/fichiers.h"
#include "platform/shared/instance.h"

#include <QCoreApplication>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <thread>

namespace veltora {

Telecommande::Telecommande(const std::string& maison, Actions actions, Timers& timers,
                           std::function<EtatExterieur()> etat)
    : signal_(chemin_dans(maison, SIGNAL_NOM)), etat_(chemin_dans(maison, ETAT_NOM)),
      actions_(std::move(actions)), timers_(timers), etat_courant_(std::move(etat)),
      bus_(std::make_unique<BusVeltora>([this](Commande c) { executer(c); })) {}

Telecommande::~Telecommande() {
    if (attente_) timers_.cancel(attente_);
    supprimer(etat_);
}

void Telecommande::relever() {
    std::optional<std::string> texte = relever_commandes(signal_);
    if (!texte) return;
    for (Commande c : lire_commandes(*texte))
        executer(c);
}

void Telecommande::executer(Commande c) {
    const std::function<void()>* f = c == Commande::afficher        ? &actions_.afficher
                                     : c == Commande::basculer      ? &actions_.basculer
                                     : c == Commande::passer        ? &actions_.passer
                                     : c == Commande::reinitialiser ? &actions_.reinitialiser
                                                                    : nullptr;
    if (f && *f) (*f)();
}

bool Telecommande::nouveau(const EtatExterieur& e) const {
    // While a phase runs its deadline stands still; only the seconds left move.
    auto sans_secondes = [](EtatExterieur x) {
        if (x.en_marche) x.restant = 0;
        return x;
    };
    return !publie_ || !(sans_secondes(*publie_) == sans_secondes(e));
}

void Telecommande::changement() {
    // The first state is written at once, while the program starts: a script asking right
    // after the launch finds it.
    if (!publie_) return publier();
    if (attente_ || !nouveau(etat_courant_())) return;
    // The engine may be half-way through an operation (a skip sets the new deadline last).
    attente_ = timers_.arm(0, [this] {
        attente_ = 0;
        publier();
    });
}

void Telecommande::publier() {
    const EtatExterieur e = etat_courant_();
    if (!nouveau(e)) return;
    publie_ = e;
    bus_->publier(e);
    ecrire_atomique(etat_, ecrire_etat(e));
}

namespace {

double maintenant() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// The running copy's state: from the bus when it answers, else from its file while it holds
// the lock.
std::optional<EtatExterieur> etat_courant(bool bus) {
    if (bus)
        if (auto e = client_bus::etat()) return e;
    if (!VerrouInstance(LOCK_PATH()).instance_existante()) return std::nullopt;
    auto texte = lire_fichier(chemin_maison(ETAT_NOM));
    return texte ? lire_etat(*texte) : std::nullopt;
}

int absent() {
    std::cerr << MESSAGE_ABSENT << '\n';
    return STATUT_ABSENT;
}

std::string ligne(const EtatExterieur& e, bool json) {
    return json ? json_etat(e, maintenant()) : ligne_etat(e, maintenant());
}

} // namespace

std::optional<int> executer_ligne_commande(int argc, char** argv) {
    std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    const LigneCommande l = analyser_arguments(arguments);
    if (!l.commande) return std::nullopt;
    if (*l.commande == Commande::aide) {
        (l.erreur ? std::cerr : std::cout) << texte_aide();
        return l.erreur ? STATUT_USAGE : 0;
    }
    // The bus needs the toolkit's core, never a display.
    QCoreApplication app(argc, argv);
    if (*l.commande != Commande::etat) {
        if (client_bus::envoyer(*l.commande)) return 0;
        if (!VerrouInstance(LOCK_PATH()).instance_existante()) return absent();
        return deposer_commande(SIGNAL_PATH(), mot_commande(*l.commande)) ? 0 : absent();
    }
    std::optional<EtatExterieur> e = etat_courant(true);
    if (!e) return absent();
    std::cout << ligne(*e, l.json) << std::endl;
    if (!l.suivre) return 0;
    // Once a second, from the file and the lock alone: the running copy is never woken for it.
    for (;;) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        e = etat_courant(false);
        if (!e) return 0;
        std::cout << ligne(*e, l.json) << std::endl;
        if (!std::cout) return 0;
    }
}

} // namespace veltora
