#include "core/tamis_json.h"

#include "core/lecture_json.h"

#include <algorithm>

namespace veltora {

namespace {

// No key the program knows is this long: longer keys are dropped without being kept whole.
constexpr std::size_t CLE_MAX = 256;
// A number or word longer than this is no value the strict reader takes either.
constexpr std::size_t JETON_MAX = 4096;

bool blanc(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool car_jeton(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
           c == '+' || c == '.';
}

// The shape of a number, or true, false, null.
bool jeton_valide(std::string_view j) {
    if (j == "true" || j == "false" || j == "null") return true;
    std::size_t i = 0;
    auto chiffres = [&] {
        std::size_t d = i;
        while (i < j.size() && j[i] >= '0' && j[i] <= '9')
            ++i;
        return i > d;
    };
    if (i < j.size() && j[i] == '-') ++i;
    if (i < j.size() && j[i] == '0')
        ++i;
    else if (!chiffres())
        return false;
    if (i < j.size() && j[i] == '.') {
        ++i;
        if (!chiffres()) return false;
    }
    if (i < j.size() && (j[i] == 'e' || j[i] == 'E')) {
        ++i;
        if (i < j.size() && (j[i] == '+' || j[i] == '-')) ++i;
        if (!chiffres()) return false;
    }
    return i == j.size();
}

} // namespace

TamisObjet::TamisObjet(std::function<bool(std::string_view)> garder) : garder_(std::move(garder)) {}

bool TamisObjet::ajouter(std::string_view morceau) {
    if (casse_) return false;
    const std::size_t n = morceau.size();
    for (std::size_t i = 0; i < n;) {
        // Plain text inside a key or a string goes by runs: most of a large file is that.
        const bool dans_cle = etat_ == Etat::Cle;
        if ((dans_cle || (etat_ == Etat::Valeur && chaine_)) && !echappe_) {
            std::size_t j = i;
            while (j < n && morceau[j] != '"' && morceau[j] != '\\' &&
                   static_cast<unsigned char>(morceau[j]) >= 0x20)
                ++j;
            if (j > i) {
                const std::string_view run = morceau.substr(i, j - i);
                if (dans_cle) {
                    if (cle_.size() + run.size() <= CLE_MAX * 4)
                        cle_.append(run);
                    else
                        cle_longue_ = true;
                } else if (garde_) {
                    gardes_.append(run);
                }
                i = j;
                continue;
            }
        }
        if (!octet(morceau[i++])) {
            casse_ = true;
            return false;
        }
    }
    return true;
}

std::optional<std::string> TamisObjet::finir() {
    if (casse_ || etat_ != Etat::Fin) return std::nullopt;
    return "{" + gardes_ + "}";
}

bool TamisObjet::octet(char c) {
    switch (etat_) {
    case Etat::Debut:
        if (seul_bom_ && bom_ < 3 && c == "\xEF\xBB\xBF"[bom_]) {
            ++bom_;
            return true;
        }
        if (bom_ == 1 || bom_ == 2) return false; // half a mark
        seul_bom_ = false;
        if (blanc(c)) return true;
        if (c != '{') return false;
        etat_ = Etat::AvantCle;
        return true;
    case Etat::AvantCle:
        if (blanc(c)) return true;
        if (c == '}' && premier_) {
            etat_ = Etat::Fin;
            return true;
        }
        if (c != '"') return false;
        cle_.clear();
        cle_longue_ = false;
        etat_ = Etat::Cle;
        return true;
    case Etat::Cle:
        return dans_cle(c);
    case Etat::AvantDeuxPoints:
        if (blanc(c)) return true;
        if (c != ':') return false;
        etat_ = Etat::AvantValeur;
        return true;
    case Etat::AvantValeur:
        if (blanc(c)) return true;
        if (c != '"' && c != '{' && c != '[' && !car_jeton(c)) return false;
        etat_ = Etat::Valeur;
        return dans_valeur(c);
    case Etat::Valeur:
        return dans_valeur(c);
    case Etat::ApresValeur:
        if (blanc(c)) return true;
        if (c == '}') {
            etat_ = Etat::Fin;
            return true;
        }
        if (c != ',') return false;
        premier_ = false;
        etat_ = Etat::AvantCle;
        return true;
    case Etat::Fin:
        return blanc(c);
    }
    return false;
}

bool TamisObjet::dans_cle(char c) {
    if (echappe_) {
        echappe_ = false;
    } else if (c == '\\') {
        echappe_ = true;
    } else if (c == '"') {
        etat_ = Etat::AvantDeuxPoints;
        return decider_cle();
    } else if (static_cast<unsigned char>(c) < 0x20) {
        return false;
    }
    if (cle_.size() < CLE_MAX * 4)
        cle_ += c;
    else
        cle_longue_ = true;
    return true;
}

bool TamisObjet::decider_cle() {
    // Escapes and non-ASCII text go through the strict reader, so that "wor\u006b" is "work"
    // here as it is there, and a broken key breaks the file as it would there.
    bool simple = std::all_of(cle_.begin(), cle_.end(), [](char c) {
        return c != '\\' && static_cast<unsigned char>(c) < 0x80;
    });
    garde_ = false;
    if (cle_longue_) {
        // no known key; the strict reader would still refuse bad text, which only costs a
        // dropped value here
    } else if (simple) {
        garde_ = cle_.size() <= CLE_MAX && garder_(cle_);
    } else {
        auto cle = analyser_json("\"" + cle_ + "\"");
        if (!cle || !cle->is_string()) return false;
        const auto& texte = cle->get_ref<const std::string&>();
        garde_ = texte.size() <= CLE_MAX && garder_(texte);
    }
    if (garde_) {
        if (!gardes_.empty()) gardes_ += ',';
        gardes_ += '"';
        gardes_ += cle_;
        gardes_ += "\":";
    }
    return true;
}

// One byte of the current member's value: a kept value is copied as it is, every value is
// followed for its brackets, strings and tokens.
bool TamisObjet::dans_valeur(char c) {
    if (chaine_) {
        if (echappe_) {
            echappe_ = false;
        } else if (c == '\\') {
            echappe_ = true;
        } else if (c == '"') {
            chaine_ = false;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            return false;
        }
        if (garde_) gardes_ += c;
        if (!chaine_ && piles_.empty()) etat_ = Etat::ApresValeur;
        return true;
    }
    if (car_jeton(c)) {
        if (jeton_.size() >= JETON_MAX) return false;
        jeton_ += c;
        if (garde_) gardes_ += c;
        return true;
    }
    if (!jeton_.empty()) {
        bool ok = jeton_valide(jeton_);
        jeton_.clear();
        if (!ok) return false;
        if (piles_.empty()) {
            // a number or word at the member's level ends here; this byte is what follows it
            etat_ = Etat::ApresValeur;
            return octet(c);
        }
    }
    switch (c) {
    case ' ':
    case '\n':
    case '\r':
    case '\t':
    case ',':
    case ':':
        break;
    case '"':
        chaine_ = true;
        break;
    case '{':
    case '[':
        if (piles_.size() >= static_cast<std::size_t>(PROFONDEUR_JSON_MAX)) return false;
        piles_.push_back(c == '{' ? '}' : ']');
        break;
    case '}':
    case ']':
        if (piles_.empty() || piles_.back() != c) return false;
        piles_.pop_back();
        break;
    default:
        return false;
    }
    if (garde_) gardes_ += c;
    if (piles_.empty() && !chaine_) etat_ = Etat::ApresValeur;
    return true;
}

} // namespace veltora
