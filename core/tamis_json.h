// A JSON object read in pieces, as a file arrives, that keeps only the members one asks for.
// The others are checked for their shape and dropped as they pass: a settings file of millions
// of unknown keys is read in one pass over a small buffer, never held whole in memory.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltora {

class TamisObjet {
  public:
    explicit TamisObjet(std::function<bool(std::string_view)> garder);

    // The next piece of the text; false once the text is known to be broken (the rest need not
    // be given).
    bool ajouter(std::string_view morceau);
    // The kept members, in their order, as one object's text for the strict reader; nothing when
    // the text was broken or incomplete. The kept values are checked by that reader; a dropped
    // value only for its brackets, strings and tokens, since nothing of it is ever used.
    std::optional<std::string> finir();

  private:
    enum class Etat {
        Debut,
        AvantCle,
        Cle,
        AvantDeuxPoints,
        AvantValeur,
        Valeur,
        ApresValeur,
        Fin
    };
    bool octet(char c);
    bool dans_cle(char c);
    bool dans_valeur(char c);
    bool decider_cle();

    std::function<bool(std::string_view)> garder_;
    Etat etat_ = Etat::Debut;
    int bom_ = 0;          // bytes of a leading byte-order mark seen
    bool seul_bom_ = true; // nothing but those bytes yet
    bool premier_ = true;  // no member yet: '}' may close at once
    bool casse_ = false;
    std::string cle_; // the key being read, raw
    bool cle_longue_ = false;
    bool garde_ = false; // the current member is kept
    std::string gardes_; // the kept members' text
    std::string jeton_;  // a number or word being read
    std::vector<char> piles_;
    bool chaine_ = false, echappe_ = false;
};

} // namespace veltora
