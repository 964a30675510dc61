/*
 * Keeps the state shared by the systems' global shortcuts: installer() and retirer() drive the
 * derived class's poser() and lever(), and declencher() runs the action only while installed. The
 * X11 mask helpers stand apart from that state.
 */
#include "platform/shared/raccourci_global.h"

#include <algorithm>

namespace veltora {

RaccourciSysteme::RaccourciSysteme(std::function<bool()> arme, std::function<void()> action)
    : arme_(std::move(arme)), action_(std::move(action)) {}

void RaccourciSysteme::installer() {
    if (installe_) return;
    try {
        if (arme_ && !arme_()) return;
        installe_ = poser();
    } catch (...) {
        installe_ = false;
    }
    // Comes after installe_ is set, because confirmer() combines its argument with it.
    if (!reponse_differee()) confirmer(installe_);
}

void RaccourciSysteme::retirer() {
    if (!installe_) return;
    // Cleared before lever(), so the state is right even if that throws.
    installe_ = false;
    actif_ = false;
    try {
        lever();
    } catch (...) {
    }
}

void RaccourciSysteme::declencher() {
    try {
        if (installe_ && action_) action_();
    } catch (...) {
    }
}

std::vector<std::uint16_t> masques_grab_x11(std::uint16_t base, std::uint16_t num_lock) {
    std::vector<std::uint16_t> m;
    for (std::uint16_t shift : {std::uint16_t(0), X11_SHIFT})
        for (std::uint16_t verrous :
             {std::uint16_t(0), X11_LOCK, num_lock, std::uint16_t(X11_LOCK | num_lock)}) {
            std::uint16_t v = base | shift | verrous;
            // With base 12 and num_lock 0 the repeats drop out, leaving 12, 14, 13 and 15.
            if (std::find(m.begin(), m.end(), v) == m.end()) m.push_back(v);
        }
    return m;
}

bool etat_correspond_x11(std::uint16_t etat, std::uint16_t alt) {
    // A zero `alt` is refused first, since (etat & 0) == 0 would hold for any state.
    return alt && (etat & X11_CONTROL) && (etat & alt) == alt;
}

} // namespace veltora
