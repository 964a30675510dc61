/*
 * Turns JSON text into Json values with a recursive-descent reader that works straight on the
 * caller's bytes. The three functions at the end each build a reader over the text: one reads a
 * whole document, one hands over the elements of a top-level array one by one, one keeps chosen
 * members of a top-level object. All go through the same value reader, which calls itself for
 * nested arrays and objects and carries the depth along. The reading position is shared by all the
 * methods and only moves forward, so a false from any of them ends the whole read. Exceptions stop
 * at the three functions and become a plain failure.
 */
#include "core/lecture_json.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace veltora {

namespace {

// A single-use reader: after a false the position stays where the error was met, and a value being
// filled may be half built, so neither can be used further. Each method expects the position on
// the first byte of its item and leaves it just past the last one; blanks around items are skipped
// by the caller.
class Lecteur {
  public:
    // Only the view is kept, so the text must outlive the reader.
    explicit Lecteur(std::string_view t) : p_(t.data()), fin_(t.data() + t.size()) {
        // one scratch list per depth; never reallocated, since outer levels hold references
        piles_.reserve(PROFONDEUR_JSON_MAX + 2);
    }

    bool document(Json& out) {
        if (fin_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        blancs();
        if (!valeur(out, 0)) return false;
        blancs();
        // Anything but blanks after the value makes the whole text invalid.
        return p_ == fin_;
    }

    // Elements are handed over as soon as they are read, so the callback may have seen several
    // before a later error gives false. A caller that needs all or nothing must gather them aside.
    // The same Json is reused for each element, and the callback may move from it, since the next
    // read assigns it afresh.
    bool elements(const std::function<void(Json&)>& element) {
        Json e;
        return au_sommet('[', ']', [&] {
            // at the depth of an element of a top-level array
            if (!valeur(e, 1)) return false;
            element(e);
            return true;
        });
    }

    bool membres(Json& out, const std::function<bool(std::string_view)>& garder) {
        out = Json::object();
        std::string cle;
        return au_sommet('{', '}', [&] {
            if (p_ == fin_ || *p_ != '"') return false;
            // The string reader appends to what it is given, so the previous key has to be cleared
            // first.
            cle.clear();
            if (!texte(cle)) return false;
            blancs();
            if (p_ == fin_ || *p_++ != ':') return false;
            blancs();
            Json v;
            // The value is parsed before the key is put to the filter: an unwanted member must
            // still be valid JSON, or the whole read fails.
            if (!valeur(v, 1)) return false;
            // a repeated key: the last value, at the first key's place
            if (garder(cle)) out[cle] = std::move(v);
            return true;
        });
    }

  private:
    const char* p_;
    // One past the last byte. The text need not end in a NUL, so a read through the position has
    // to be preceded by a comparison with this end.
    const char* fin_;
    std::vector<std::vector<std::pair<std::string, Json>>> piles_;

    // A top-level array or object whose items `un` reads one at a time, then the end of the text.
    bool au_sommet(char ouvre, char ferme, const std::function<bool()>& un) {
        if (fin_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        blancs();
        if (p_ == fin_ || *p_ != ouvre) return false;
        ++p_;
        blancs();
        if (p_ < fin_ && *p_ == ferme) {
            ++p_;
        } else {
            for (;;) {
                blancs();
                // After a comma an item must follow: in "[1,]" the item reader meets the bracket
                // and refuses it, so trailing commas are errors.
                if (!un()) return false;
                blancs();
                if (p_ == fin_) return false;
                if (*p_ == ferme) {
                    ++p_;
                    break;
                }
                if (*p_++ != ',') return false;
            }
        }
        blancs();
        return p_ == fin_;
    }

    void blancs() {
        while (p_ < fin_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    // Does not look at what follows the word: "truex" passes here, and the caller then fails on
    // the x, which is neither a comma nor a closing sign.
    bool mot(const char* m, std::size_t n) {
        if (static_cast<std::size_t>(fin_ - p_) < n || std::memcmp(p_, m, n) != 0) return false;
        p_ += n;
        return true;
    }

    // Here the depth is the number of arrays and objects already open around the value; an array
    // or object starting now counts one more.
    bool valeur(Json& out, int profondeur) {
        if (p_ == fin_) return false;
        switch (*p_) {
        case '{':
            return objet(out, profondeur + 1);
        case '[':
            return tableau(out, profondeur + 1);
        case '"': {
            std::string s;
            if (!texte(s)) return false;
            out = std::move(s);
            return true;
        }
        case 't':
            out = true;
            return mot("true", 4);
        case 'f':
            out = false;
            return mot("false", 5);
        case 'n':
            out = nullptr;
            return mot("null", 4);
        default:
            return nombre(out);
        }
    }

    bool tableau(Json& out, int profondeur) {
        // The limit bounds the recursion, so deeply nested text gives an error instead of
        // exhausting the stack.
        if (profondeur > PROFONDEUR_JSON_MAX) return false;
        ++p_;
        out = Json::array();
        auto& elements = out.get_ref<Json::array_t&>();
        blancs();
        if (p_ < fin_ && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            blancs();
            // The element is parsed in place. The reference stays good during the nested read
            // because that read touches only the new element, not this list.
            elements.emplace_back();
            if (!valeur(elements.back(), profondeur)) return false;
            blancs();
            if (p_ == fin_) return false;
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_++ != ',') return false;
        }
    }

    bool objet(Json& out, int profondeur) {
        if (profondeur > PROFONDEUR_JSON_MAX) return false;
        ++p_;
        // Items gather in a scratch list kept per depth, then move once into an object of the
        // exact size. A repeated key is found through an index once the object grows, so that a
        // hostile object with a million keys costs no quadratic time.
        if (piles_.size() <= static_cast<std::size_t>(profondeur)) piles_.resize(profondeur + 1);
        auto& items = piles_[static_cast<std::size_t>(profondeur)];
        items.clear();
        std::unordered_map<std::string_view, std::size_t> index;
        auto chercher = [&](const std::string& cle) -> Json* {
            // Up to 16 keys a plain scan is enough. The index is first built when a key is looked
            // up among 17 items, and again after each time it has been cleared.
            if (items.size() <= 16) {
                for (auto& [k, v] : items)
                    if (k == cle) return &v;
                return nullptr;
            }
            if (index.empty())
                for (std::size_t i = 0; i < items.size(); ++i)
                    index.emplace(items[i].first, i);
            auto it = index.find(cle);
            return it == index.end() ? nullptr : &items[it->second].second;
        };
        blancs();
        bool vide = p_ < fin_ && *p_ == '}';
        if (vide) ++p_;
        while (!vide) {
            blancs();
            if (p_ == fin_ || *p_ != '"') return false;
            std::string cle;
            if (!texte(cle)) return false;
            blancs();
            if (p_ == fin_ || *p_++ != ':') return false;
            blancs();
            Json v;
            if (!valeur(v, profondeur)) return false;
            // With {"a":1,"b":2,"a":3} the third member finds the first one and replaces its
            // value, giving a = 3 then b = 2.
            if (Json* deja = chercher(cle)) {
                *deja = std::move(v);
            } else {
                // growing the list moves the keys, and the index holds views into them
                if (!index.empty() && items.size() == items.capacity()) index.clear();
                items.emplace_back(std::move(cle), std::move(v));
                // An index just cleared stays empty here and is rebuilt by the next lookup. That
                // happens only when the list outgrows its capacity, so rebuilds stay rare as the
                // object grows.
                if (!index.empty()) index.emplace(items.back().first, items.size() - 1);
            }
            blancs();
            if (p_ == fin_) return false;
            if (*p_ == '}') {
                ++p_;
                break;
            }
            if (*p_++ != ',') return false;
        }
        out = Json::object();
        // Appending through the underlying vector skips the object's own search for an existing
        // key on each insertion. This is correct only because the items already hold no key twice.
        auto& objet = static_cast<std::vector<std::pair<const std::string, Json>>&>(
            out.get_ref<Json::object_t&>());
        objet.reserve(items.size());
        for (auto& [k, v] : items)
            objet.emplace_back(std::move(k), std::move(v));
        // Drops the moved-from pairs but keeps the capacity, which the next object at this depth
        // reuses.
        items.clear();
        return true;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Four hex digits, either case: "00e9" gives 14 * 16 + 9 = 233. The value means something only
    // when true is returned.
    bool u4(unsigned& v) {
        if (fin_ - p_ < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) {
            int h = hex(p_[i]);
            if (h < 0) return false;
            v = v * 16 + static_cast<unsigned>(h);
        }
        p_ += 4;
        return true;
    }

    // Length of the well-formed UTF-8 sequence at p (RFC 3629), 0 when malformed.
    std::size_t sequence(const unsigned char* p) const {
        const auto* f = reinterpret_cast<const unsigned char*>(fin_);
        auto suite = [&](std::size_t k, unsigned lo, unsigned hi) {
            return p + k < f && p[k] >= lo && p[k] <= hi;
        };
        unsigned c = p[0];
        // C0 and C1 are left out as lead bytes because they could only encode ASCII in two bytes.
        // The narrower second-byte ranges below serve similar ends: after E0 and F0 they exclude
        // overlong forms, after ED the surrogates, after F4 anything above U+10FFFF.
        if (c >= 0xC2 && c <= 0xDF) return suite(1, 0x80, 0xBF) ? 2 : 0;
        if (c == 0xE0) return suite(1, 0xA0, 0xBF) && suite(2, 0x80, 0xBF) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF)
            return suite(1, 0x80, 0xBF) && suite(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xED) return suite(1, 0x80, 0x9F) && suite(2, 0x80, 0xBF) ? 3 : 0;
        if (c == 0xF0)
            return suite(1, 0x90, 0xBF) && suite(2, 0x80, 0xBF) && suite(3, 0x80, 0xBF) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3)
            return suite(1, 0x80, 0xBF) && suite(2, 0x80, 0xBF) && suite(3, 0x80, 0xBF) ? 4 : 0;
        if (c == 0xF4)
            return suite(1, 0x80, 0x8F) && suite(2, 0x80, 0xBF) && suite(3, 0x80, 0xBF) ? 4 : 0;
        return 0;
    }

    bool texte(std::string& out) {
        ++p_; // opening quote
        for (;;) {
            // plain characters are copied by runs
            const char* debut = p_;
            while (p_ < fin_) {
                auto c = static_cast<unsigned char>(*p_);
                // The run stops at a quote, a backslash or a control character; the code after the
                // loop tells them apart.
                if (c == '"' || c == '\\' || c < 0x20) break;
                if (c < 0x80) {
                    ++p_;
                    continue;
                }
                std::size_t n = sequence(reinterpret_cast<const unsigned char*>(p_));
                if (n == 0) return false;
                p_ += n;
            }
            out.append(debut, p_);
            // The text ended before the closing quote.
            if (p_ == fin_) return false;
            char c = *p_++;
            if (c == '"') return true;
            if (c != '\\') return false; // a raw control character
            if (p_ == fin_) return false;
            switch (*p_++) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned cp;
                if (!u4(cp)) return false;
                if (cp >= 0xD800 && cp <= 0xDBFF) {
                    unsigned bas;
                    if (fin_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') return false;
                    p_ += 2;
                    if (!u4(bas) || bas < 0xDC00 || bas > 0xDFFF) return false;
                    // Each half carries ten bits: D83D then DE00 gives 0x10000 + (0x3D << 10) +
                    // 0x200 = 0x1F600. A half without its partner is refused, as it has no valid
                    // UTF-8 form.
                    cp = 0x10000 + ((cp - 0xD800) << 10) + (bas - 0xDC00);
                } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                    return false;
                }
                ajouter_utf8(out, cp);
                break;
            }
            default:
                return false;
            }
        }
    }

    bool chiffre() const { return p_ < fin_ && *p_ >= '0' && *p_ <= '9'; }

    bool nombre(Json& out) {
        const char* debut = p_;
        bool negatif = false, entier = true;
        if (*p_ == '-') {
            negatif = true;
            ++p_;
        }
        if (!chiffre()) return false;
        // A leading zero stands alone: in "01" the number ends after the 0, and the caller fails
        // on the 1.
        if (*p_ == '0')
            ++p_;
        else
            while (chiffre())
                ++p_;
        if (p_ < fin_ && *p_ == '.') {
            entier = false;
            ++p_;
            if (!chiffre()) return false;
            while (chiffre())
                ++p_;
        }
        if (p_ < fin_ && (*p_ == 'e' || *p_ == 'E')) {
            entier = false;
            ++p_;
            if (p_ < fin_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!chiffre()) return false;
            while (chiffre())
                ++p_;
        }
        if (entier) {
            // like the library: signed when negative, unsigned otherwise, a double past 64 bits
            if (negatif) {
                std::int64_t v;
                auto r = std::from_chars(debut, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            } else {
                std::uint64_t v;
                auto r = std::from_chars(debut, p_, v);
                if (r.ec == std::errc() && r.ptr == p_) {
                    out = v;
                    return true;
                }
            }
        }
        // Reached by numbers with a fraction or an exponent, and by integers too large for 64
        // bits: 18446744073709551616 becomes a double.
        double d;
        auto r = std::from_chars(debut, p_, d);
        if (r.ec == std::errc() && r.ptr == p_) {
            out = d;
            return true;
        }
        // Out of range: the library's own number reader decides (underflow to zero or a
        // denormal is a number, overflow is an error).
        Json j = Json::parse(debut, p_, nullptr, false);
        if (j.is_discarded() || !j.is_number()) return false;
        out = std::move(j);
        return true;
    }
};

} // namespace

// An exception thrown by the callback is caught too and gives false, like a syntax error.
bool analyser_tableau_json(std::string_view texte, const std::function<void(Json&)>& element) {
    try {
        Lecteur l(texte);
        return l.elements(element);
    } catch (...) {
        return false;
    }
}

std::optional<Json> analyser_objet_json(std::string_view texte,
                                        const std::function<bool(std::string_view)>& garder) {
    try {
        Json j;
        Lecteur l(texte);
        if (!l.membres(j, garder)) return std::nullopt;
        return j;
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<Json> analyser_json(std::string_view texte) {
    try {
        Json j;
        Lecteur l(texte);
        if (!l.document(j)) return std::nullopt;
        return j;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace veltora
