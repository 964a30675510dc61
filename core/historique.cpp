/*
 * Keeps a list of JSON entries packed as bytes in one arena, with debuts_ holding where each entry
 * starts. An object is a head giving its field count, then for each field a key id joined to a
 * type tag and, where the type needs one, a value. Keys and texts are interned in two reserves,
 * while arrays, nested objects and entries that are not objects are kept as Json in composes_.
 * encoder writes this form; Entree, Curseur and Valeur decode it on demand by pointing back into
 * the list. Replaced entries leave dead bytes behind until compacter rebuilds the arena.
 */
#include "core/historique.h"

#include "core/lecture_json.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace veltora {

namespace {

constexpr std::uint32_t SECONDES_JOUR = 86400;

// Every "HH:MM:SS" of an hour, written the first time a time of that hour is read: a time read
// from an entry is a view into these, valid for as long as the program runs, and a journal kept
// in office hours only ever makes those hours.
std::string_view heure_texte(std::uint64_t s) {
    static std::array<std::unique_ptr<char[]>, 24> heures;
    static std::array<std::once_flag, 24> faites;
    if (s >= SECONDES_JOUR) return {};
    const std::size_t h = static_cast<std::size_t>(s / 3600);
    // One flag per hour: the first caller fills the table while other threads asking for the same
    // hour wait.
    std::call_once(faites[h], [h] {
        auto t = std::make_unique<char[]>(3600 * 8);
        for (unsigned i = 0; i < 3600; ++i) {
            const unsigned m = i / 60, x = i % 60;
            char* p = t.get() + i * 8;
            p[0] = static_cast<char>('0' + h / 10);
            p[1] = static_cast<char>('0' + h % 10);
            p[2] = ':';
            p[3] = static_cast<char>('0' + m / 10);
            p[4] = static_cast<char>('0' + m % 10);
            p[5] = ':';
            p[6] = static_cast<char>('0' + x / 10);
            p[7] = static_cast<char>('0' + x % 10);
        }
        heures[h] = std::move(t);
    });
    // 09:30:05 is 34205 s: table 9, second 1805 of the hour, so the view starts at byte 14440.
    return {heures[h].get() + (s % 3600) * 8, 8};
}

// The seconds of a canonical "HH:MM:SS"; none for any other text, which stays a text.
std::optional<std::uint32_t> heure_canonique(std::string_view s) {
    if (s.size() != 8 || s[2] != ':' || s[5] != ':') return std::nullopt;
    // The subtraction is unsigned, so a character below '0' wraps to a huge value and the single
    // test against 9 refuses it too.
    auto d = [&](std::size_t i) { return static_cast<unsigned>(s[i]) - '0'; };
    for (std::size_t i : {0, 1, 3, 4, 6, 7})
        if (d(i) > 9) return std::nullopt;
    const unsigned h = d(0) * 10 + d(1), m = d(3) * 10 + d(4), x = d(6) * 10 + d(7);
    // "24:00:00" or "23:59:60" is refused here and stored as an ordinary text, so it comes back
    // exactly as it was.
    if (h > 23 || m > 59 || x > 59) return std::nullopt;
    return h * 3600 + m * 60 + x;
}

// Appends v seven bits at a time, low bits first, the high bit of a byte meaning that more follow:
// 300 becomes 0xAC 0x02. Small ids and counts thus take a single byte.
void poser(std::vector<std::uint8_t>& a, std::uint64_t v) {
    while (v >= 0x80) {
        a.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    a.push_back(static_cast<std::uint8_t>(v));
}

// Reads back one number written that way and leaves p just after it. There is no end to check
// against, so p must stand on the first byte of such a number.
std::uint64_t prendre(const std::uint8_t*& p) {
    std::uint64_t v = 0;
    for (int d = 0;; d += 7) {
        const std::uint8_t b = *p++;
        v |= static_cast<std::uint64_t>(b & 0x7f) << d;
        if (!(b & 0x80)) return v;
    }
}

// Interleaves the signs so that small negatives stay short once packed: 0, -1, 1, -2 become 0, 1,
// 2, 3.
std::uint64_t zigzag(std::int64_t v) {
    return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t dezigzag(std::uint64_t v) {
    return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

// The object's items, appended in order without looking keys up: they are already unique.
using Items = std::vector<std::pair<const std::string, Json>>;
// The object type of ordered_json derives from a vector of pairs, and the cast reaches that
// vector. Its own emplace would compare each new key with those already present.
Items& items_de(Json& objet) {
    return static_cast<Items&>(objet.get_ref<Json::object_t&>());
}

} // namespace

// ---- values ----

std::string_view Historique::Valeur::texte() const {
    // The view points into a block of the reserve, and blocks do not move when texts are added
    // later.
    if (tag_ == TEXTE) return h_->textes_[static_cast<std::uint32_t>(brut_)];
    if (tag_ == HEURE) return heure_texte(brut_);
    return {};
}

// Integers beyond 2^53 may lose their last digits here; en_json keeps them exact.
double Historique::Valeur::nombre() const {
    switch (tag_) {
    case ENTIER:
        return static_cast<double>(dezigzag(brut_));
    case NATUREL:
        return static_cast<double>(brut_);
    case REEL:
        return std::bit_cast<double>(brut_);
    default:
        return 0.0;
    }
}

Json Historique::Valeur::en_json() const {
    switch (tag_) {
    case FAUX:
        return false;
    case VRAI:
        return true;
    case ENTIER:
        return dezigzag(brut_);
    case NATUREL:
        return brut_;
    case REEL:
        return std::bit_cast<double>(brut_);
    case TEXTE:
    case HEURE:
        return std::string(texte());
    case COMPOSE:
        return h_->composes_[brut_];
    default:
        return nullptr;
    }
}

// ---- fields and entries ----

Historique::Curseur::Curseur(const Historique* h, const std::uint8_t* p, std::size_t reste)
    : h_(h), p_(p), reste_(reste) {
    // With no field left nothing may be read: end() passes a null pointer.
    if (reste_) lire();
}

// Decodes the field at p_ and leaves p_ just after its value, while the cursor still stands on
// that field. fin_entree relies on this to find where an entry ends.
void Historique::Curseur::lire() {
    const std::uint64_t tete = prendre(p_);
    // The low four bits are the type tag and the rest is the key id, so key 3 with tag t is stored
    // as 48 + t.
    cle_ = static_cast<std::uint32_t>(tete >> 4);
    tag_ = static_cast<std::uint8_t>(tete & 0xf);
    switch (tag_) {
    case ENTIER:
    case NATUREL:
    case TEXTE:
    case HEURE:
    case COMPOSE:
        brut_ = prendre(p_);
        break;
    case REEL:
        // The eight bytes may start at any address in the arena, so they are copied rather than
        // read through a double pointer.
        std::memcpy(&brut_, p_, 8);
        p_ += 8;
        break;
    // Null, false and true are told by the tag alone and have no bytes after it.
    default:
        brut_ = 0;
        break;
    }
}

Historique::Curseur& Historique::Curseur::operator++() {
    if (--reste_) lire();
    return *this;
}

Historique::Champ Historique::Curseur::operator*() const {
    return {h_->cles_[cle_], Valeur(h_, tag_, brut_)};
}

Historique::Entree::Entree(const Historique* h, std::uint32_t debut) : h_(h) {
    const std::uint8_t* p = h->arene_.data() + debut;
    const std::uint64_t tete = prendre(p);
    objet_ = !(tete & 1);
    // champs_ has two meanings: the number of fields for an object, otherwise the index of the
    // whole entry in composes_.
    champs_ = static_cast<std::size_t>(tete >> 1);
    champs_debut_ = p;
}

Historique::Curseur Historique::Entree::begin() const {
    return {h_, champs_debut_, taille()};
}
Historique::Curseur Historique::Entree::end() const {
    return {h_, nullptr, 0};
}

std::optional<Historique::Valeur> Historique::Entree::trouver(std::string_view cle) const {
    for (const Champ& c : *this)
        if (c.cle() == cle) return c.valeur();
    return std::nullopt;
}

Json Historique::Entree::en_json() const {
    if (!objet_) return h_->composes_[champs_];
    Json o = Json::object();
    Items& items = items_de(o);
    items.reserve(champs_);
    for (const Champ& c : *this)
        items.emplace_back(std::string(c.cle()), c.valeur().en_json());
    return o;
}

// ---- interned texts ----

namespace {

constexpr std::size_t BLOC = 64 * 1024;

std::size_t hachage(std::string_view s) {
    return std::hash<std::string_view>{}(s);
}

} // namespace

Historique::Reserve::Reserve(const Reserve& autre) {
    *this = autre;
}

// textes_ holds raw pointers into the blocks, so copying the members would leave this reserve
// pointing into the other one. Adding the texts again in id order gives the same ids, which keeps
// the ids written in a copied arena valid. Building aside means that a failed allocation leaves
// this reserve unchanged.
Historique::Reserve& Historique::Reserve::operator=(const Reserve& autre) {
    if (this == &autre) return *this;
    Reserve copie;
    for (std::uint32_t i = 0; i < autre.textes_.size(); ++i)
        copie.id(autre[i]); // distinct texts: each gets the same id again
    *this = std::move(copie);
    return *this;
}

// A stored text is its packed length followed by its bytes, with no terminator, so empty texts and
// embedded zero bytes come back whole.
std::string_view Historique::Reserve::operator[](std::uint32_t id) const {
    const auto* p = reinterpret_cast<const std::uint8_t*>(textes_[id]);
    const std::uint64_t n = prendre(p);
    return {reinterpret_cast<const char*>(p), static_cast<std::size_t>(n)};
}

const char* Historique::Reserve::placer(std::string_view s) {
    std::uint8_t longueur[10];
    std::size_t l = 0;
    for (std::uint64_t v = s.size(); v >= 0x80; v >>= 7)
        longueur[l++] = static_cast<std::uint8_t>(v | 0x80);
    // The loop has written l groups of seven bits and this adds the last one: a size of 200 gives
    // 0xC8, then 0x01.
    longueur[l] = static_cast<std::uint8_t>(s.size() >> (7 * l));
    ++l;
    const std::size_t n = l + s.size();
    char* p;
    // Without this, a long text could abandon a nearly whole block; this way less than a quarter
    // of a block is lost when a new one is opened.
    if (n > BLOC / 4) {
        // a long text has a block of its own, and the current block stays the last one
        std::unique_ptr<char[]> bloc(new char[n]);
        p = bloc.get();
        blocs_.push_back(std::move(bloc));
        octets_blocs_ += n;
        // Short texts are always placed in blocs_.back(), so a current block with room left must
        // go back to the end. Only the owning pointers are swapped; the bytes stay where they are.
        if (libre_ > 0) std::swap(blocs_[blocs_.size() - 1], blocs_[blocs_.size() - 2]);
    } else {
        if (libre_ < n) {
            std::unique_ptr<char[]> bloc(new char[BLOC]);
            blocs_.push_back(std::move(bloc));
            octets_blocs_ += BLOC;
            libre_ = BLOC;
        }
        p = blocs_.back().get() + (BLOC - libre_);
        libre_ -= n;
    }
    std::memcpy(p, longueur, l);
    if (!s.empty()) std::memcpy(p + l, s.data(), s.size());
    return p;
}

void Historique::Reserve::agrandir_table() {
    // The size starts at 64 and doubles, so it is always a power of two and the mask can stand in
    // for a modulo.
    std::vector<std::uint32_t> table(std::max<std::size_t>(64, table_.size() * 2), 0);
    const std::size_t masque = table.size() - 1;
    for (std::uint32_t i = 0; i < textes_.size(); ++i) {
        std::size_t k = hachage((*this)[i]) & masque;
        while (table[k])
            k = (k + 1) & masque;
        // Slots hold the id plus one, because 0 marks an empty slot.
        table[k] = i + 1;
    }
    table_.swap(table);
}

std::uint32_t Historique::Reserve::id(std::string_view s) {
    // Growing first keeps the table at most half full, so the probe below always meets an empty
    // slot. With 64 slots, the table grows once 32 texts are held.
    if ((textes_.size() + 1) * 2 > table_.size()) agrandir_table();
    const std::size_t masque = table_.size() - 1;
    std::size_t k = hachage(s) & masque;
    for (; table_[k]; k = (k + 1) & masque)
        if ((*this)[table_[k] - 1] == s) return table_[k] - 1;
    if (textes_.size() >= std::numeric_limits<std::uint32_t>::max() - 1)
        throw std::length_error("reserve");
    const auto n = static_cast<std::uint32_t>(textes_.size());
    // The slot is filled last: if placing the text throws, the table does not name an id that does
    // not exist.
    textes_.push_back(placer(s));
    table_[k] = n + 1;
    return n;
}

std::size_t Historique::Reserve::octets() const {
    return octets_blocs_ + blocs_.capacity() * sizeof(void*) +
           textes_.capacity() * sizeof(const char*) + table_.capacity() * sizeof(std::uint32_t);
}

// ---- the list ----

Historique::Historique(const Json& tableau) {
    if (!tableau.is_array()) return;
    for (const Json& e : tableau)
        ajouter(e);
}

// Appends one entry to the end of the arena and returns its offset; the caller records it in
// debuts_. The offset must fit in 32 bits, hence the limit checked first.
std::uint32_t Historique::encoder(const Json& e) {
    if (arene_.size() > std::numeric_limits<std::uint32_t>::max() / 2)
        throw std::length_error("historique");
    const auto debut = static_cast<std::uint32_t>(arene_.size());
    const std::size_t composes = composes_.size();
    try {
        if (!e.is_object()) {
            // The low bit set marks an entry that is not an object; the other bits are the index
            // that the push below will give it.
            poser(arene_, (static_cast<std::uint64_t>(composes_.size()) << 1) | 1);
            composes_.push_back(e);
            return debut;
        }
        poser(arene_, static_cast<std::uint64_t>(e.size()) << 1);
        for (auto it = e.begin(); it != e.end(); ++it) {
            const std::uint64_t cle = static_cast<std::uint64_t>(cles_.id(it.key())) << 4;
            const Json& v = it.value();
            switch (v.type()) {
            case Json::value_t::null:
                poser(arene_, cle | NUL);
                break;
            case Json::value_t::boolean:
                poser(arene_, cle | (v.get<bool>() ? VRAI : FAUX));
                break;
            case Json::value_t::number_integer:
                poser(arene_, cle | ENTIER);
                poser(arene_, zigzag(v.get<std::int64_t>()));
                break;
            case Json::value_t::number_unsigned:
                poser(arene_, cle | NATUREL);
                poser(arene_, v.get<std::uint64_t>());
                break;
            case Json::value_t::number_float: {
                poser(arene_, cle | REEL);
                const auto bits = std::bit_cast<std::uint64_t>(v.get<double>());
                std::uint8_t octets[8];
                std::memcpy(octets, &bits, 8);
                arene_.insert(arene_.end(), octets, octets + 8);
                break;
            }
            case Json::value_t::string: {
                const std::string& s = v.get_ref<const std::string&>();
                // A canonical time is stored as its number of seconds, at most three bytes,
                // instead of adding a text to the reserve for each different second.
                if (auto h = heure_canonique(s)) {
                    poser(arene_, cle | HEURE);
                    poser(arene_, *h);
                } else {
                    poser(arene_, cle | TEXTE);
                    poser(arene_, textes_.id(s));
                }
                break;
            }
            default: // arrays and objects
                poser(arene_, cle | COMPOSE);
                poser(arene_, composes_.size());
                composes_.push_back(v);
                break;
            }
        }
    } catch (...) {
        // Takes back the half-written entry. Keys and texts already interned stay in their
        // reserves, where a later entry with the same text finds them again.
        arene_.resize(debut);
        composes_.resize(composes);
        throw;
    }
    return debut;
}

// No length is stored, so the end is found by walking the fields. Creating the cursor already
// reads the first one, so n - 1 steps reach the last, and p_ is then just past its value.
std::size_t Historique::fin_entree(std::uint32_t debut) const {
    Entree e(this, debut);
    if (!e.est_objet()) {
        const std::uint8_t* p = arene_.data() + debut;
        prendre(p);
        return static_cast<std::size_t>(p - arene_.data());
    }
    Curseur c = e.begin();
    for (std::size_t n = e.taille(); n > 1; --n)
        ++c;
    return e.taille() ? static_cast<std::size_t>(c.p_ - arene_.data())
                      : static_cast<std::size_t>(e.champs_debut_ - arene_.data());
}

void Historique::ajouter(const Json& entree) {
    // room first, so that the push cannot throw once the bytes are in
    if (debuts_.size() == debuts_.capacity())
        debuts_.reserve(std::max<std::size_t>(64, debuts_.capacity() * 2));
    debuts_.push_back(encoder(entree));
}

void Historique::remplacer(std::size_t i, const Json& entree) {
    if (i >= size()) return;
    const std::uint32_t ancien = debuts_[i];
    const std::size_t fin = fin_entree(ancien);
    // This means last in the arena, not in the list: an entry replaced earlier was written at the
    // end, whatever its index.
    const bool derniere = fin == arene_.size();
    // The new form is written before the old one is touched, so if encoding throws, the old entry
    // remains.
    const std::uint32_t neuf = encoder(entree);
    if (derniere) {
        // the entry rewritten most (the last break's feedback) takes its own place again
        std::copy(arene_.begin() + neuf, arene_.end(), arene_.begin() + ancien);
        // With the old entry at 100, the new one at 140 and an arena of 190 bytes, the 50 new
        // bytes move to 100 and the size becomes 150. debuts_[i] is still right and nothing is
        // lost.
        arene_.resize(arene_.size() - (neuf - ancien));
        return;
    }
    debuts_[i] = neuf;
    perdus_ += fin - ancien;
    // Both conditions must hold, so small lists are left alone and the cost of a rebuild is spread
    // over many replacements: 70000 dead bytes trigger it in an arena of 130000, not in one of
    // 200000.
    if (perdus_ > 65536 && perdus_ > arene_.size() / 2) compacter();
}

void Historique::compacter() {
    std::vector<std::uint8_t> arene;
    // This is exactly the size of the live entries, so the inserts below never reallocate. The
    // only allocation that can fail comes before any offset in debuts_ has changed.
    arene.reserve(arene_.size() - perdus_);
    for (std::uint32_t& debut : debuts_) {
        // fin_entree reads the old arena, so the swap has to wait until every entry has been
        // copied.
        const std::size_t fin = fin_entree(debut);
        const auto neuf = static_cast<std::uint32_t>(arene.size());
        arene.insert(arene.end(), arene_.begin() + debut, arene_.begin() + fin);
        debut = neuf;
    }
    arene_.swap(arene);
    perdus_ = 0;
}

void Historique::vider() {
    *this = Historique();
}

// Parses into a separate list that replaces this one only when the whole text was read, so a
// refused text leaves the current entries in place. The spare room left by growth is given back
// first.
bool Historique::lire(std::string_view texte) {
    Historique neuf;
    if (!analyser_tableau_json(texte, [&](Json& e) { neuf.ajouter(e); })) return false;
    neuf.arene_.shrink_to_fit();
    neuf.debuts_.shrink_to_fit();
    neuf.composes_.shrink_to_fit();
    *this = std::move(neuf);
    return true;
}

void Historique::ecrire(std::string& sortie) const {
    // This threshold is never reached, so the whole list gathers in sortie and the callback runs
    // just once, at the end.
    ecrire(sortie, std::numeric_limits<std::size_t>::max(), [] { return true; });
}

bool Historique::ecrire(const EcrireMorceau& morceau) const {
    constexpr std::size_t MORCEAU = 64 * 1024;
    std::string tampon;
    // The threshold is checked between entries only, so the buffer can pass it by one entry; the
    // extra room absorbs the usual overrun without reallocating.
    tampon.reserve(MORCEAU + 4096);
    return ecrire(tampon, MORCEAU, [&] {
        const bool ok = morceau(tampon);
        tampon.clear();
        return ok;
    });
}

// Writes the same one-line form as json_une_ligne but straight from the packed fields, without
// building a Json for each entry. vider is called whenever sortie has reached seuil before an
// entry, and false from it stops the writing at once.
bool Historique::ecrire(std::string& sortie, std::size_t seuil,
                        const std::function<bool()>& vider) const {
    sortie += '[';
    bool premiere = true;
    for (const Entree& e : *this) {
        if (sortie.size() >= seuil && !vider()) return false;
        if (!premiere) sortie += ", ";
        premiere = false;
        if (!e.est_objet()) {
            json_une_ligne(sortie, composes_[e.champs_], false);
            continue;
        }
        sortie += '{';
        bool premier = true;
        for (const Champ& c : e) {
            if (!premier) sortie += ", ";
            premier = false;
            json_texte(sortie, c.cle(), false);
            sortie += ": ";
            const Valeur& v = c.valeur();
            switch (v.tag_) {
            case NUL:
                sortie += "null";
                break;
            case FAUX:
                sortie += "false";
                break;
            case VRAI:
                sortie += "true";
                break;
            case TEXTE:
            case HEURE:
                json_texte(sortie, v.texte(), false);
                break;
            case COMPOSE:
                json_une_ligne(sortie, composes_[v.brut_], false);
                break;
            default: // numbers, written as the document writer writes them
                json_une_ligne(sortie, v.en_json(), false);
                break;
            }
        }
        sortie += '}';
    }
    sortie += ']';
    // Hands over what remains, which is at least the closing bracket, so a failure on the last
    // piece is reported too.
    return vider();
}

std::size_t Historique::octets() const {
    std::size_t n = arene_.capacity() + debuts_.capacity() * sizeof(std::uint32_t) +
                    composes_.capacity() * sizeof(Json) + cles_.octets() + textes_.octets();
    // The heap used by a nested value cannot be asked for, so the length of its JSON text stands
    // in for it. The total is an estimate, and computing it writes out every such value.
    for (const Json& c : composes_)
        if (c.is_structured() || c.is_string()) n += json_une_ligne(c, false).size();
    return n;
}

// Compares decoded entries, not bytes: ids depend on the order in which texts were first seen, so
// equal lists may be packed differently.
bool Historique::operator==(const Historique& autre) const {
    if (size() != autre.size()) return false;
    for (std::size_t i = 0; i < size(); ++i)
        if (en_json(i) != autre.en_json(i)) return false;
    return true;
}

} // namespace veltora
