// The journal entries held in a compact form: years of entries must cost a few megabytes, not a
// document tree. Every entry is a run of bytes in one shared arena; keys and texts are interned
// once, times of day are kept as seconds, numbers as variable-length integers. What reads back
// (key order, unknown keys, value types, texts byte for byte) is exactly what was put in.
#pragma once

#include "core/fichiers.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltora {

class Historique {
  public:
    // One value of an entry, read in place. Texts stay valid as long as the journal does.
    class Valeur {
      public:
        bool est_nul() const { return tag_ == NUL; }
        bool est_booleen() const { return tag_ == FAUX || tag_ == VRAI; }
        bool booleen() const { return tag_ == VRAI; } // false for anything but true
        bool est_texte() const { return tag_ == TEXTE || tag_ == HEURE; }
        std::string_view texte() const; // "" when not a text
        bool est_nombre() const { return tag_ == ENTIER || tag_ == NATUREL || tag_ == REEL; }
        double nombre() const; // 0 when not a number
        // An array or an object.
        bool est_compose() const { return tag_ == COMPOSE; }
        // The value as the document holds it.
        Json en_json() const;

      private:
        friend class Historique;
        Valeur(const Historique* h, std::uint8_t tag, std::uint64_t brut)
            : h_(h), brut_(brut), tag_(tag) {}
        const Historique* h_;
        std::uint64_t brut_; // the payload: integer bits, double bits or an index
        std::uint8_t tag_;
    };

    class Champ {
      public:
        std::string_view cle() const { return cle_; }
        const Valeur& valeur() const { return valeur_; }

      private:
        friend class Historique;
        Champ(std::string_view cle, Valeur v) : cle_(cle), valeur_(v) {}
        std::string_view cle_;
        Valeur valeur_;
    };

    // Walks the fields of one entry in their order, without allocating.
    class Curseur {
      public:
        bool operator!=(const Curseur& o) const { return reste_ != o.reste_; }
        Curseur& operator++();
        Champ operator*() const;

      private:
        friend class Historique;
        Curseur(const Historique* h, const std::uint8_t* p, std::size_t reste);
        void lire();
        const Historique* h_;
        const std::uint8_t* p_;
        std::size_t reste_;
        std::uint32_t cle_ = 0;
        std::uint8_t tag_ = 0;
        std::uint64_t brut_ = 0;
    };

    // One entry: an object whose fields can be walked, or any other JSON value kept as it is.
    class Entree {
      public:
        bool est_objet() const { return objet_; }
        std::size_t taille() const { return objet_ ? champs_ : 0; }
        Curseur begin() const;
        Curseur end() const;
        // The value under `cle`, none when the entry has no such key (or is not an object).
        std::optional<Valeur> trouver(std::string_view cle) const;
        Json en_json() const;

      private:
        friend class Historique;
        Entree(const Historique* h, std::uint32_t debut);
        const Historique* h_;
        const std::uint8_t* champs_debut_ = nullptr;
        std::size_t champs_ = 0; // fields, or the index of the value kept whole
        bool objet_ = true;
    };

    class Iterateur {
      public:
        bool operator!=(const Iterateur& o) const { return i_ != o.i_; }
        bool operator==(const Iterateur& o) const { return i_ == o.i_; }
        Iterateur& operator++() {
            ++i_;
            return *this;
        }
        Entree operator*() const { return (*h_)[i_]; }

      private:
        friend class Historique;
        Iterateur(const Historique* h, std::size_t i) : h_(h), i_(i) {}
        const Historique* h_;
        std::size_t i_;
    };

    Historique() = default;
    // The elements of a JSON array; anything else gives no entry.
    explicit Historique(const Json& tableau);

    std::size_t size() const { return debuts_.size(); }
    bool empty() const { return debuts_.empty(); }
    Entree operator[](std::size_t i) const { return Entree(this, debuts_[i]); }
    Iterateur begin() const { return {this, 0}; }
    Iterateur end() const { return {this, size()}; }
    // Entry `i` rebuilt exactly as it was put in.
    Json en_json(std::size_t i) const { return (*this)[i].en_json(); }

    void ajouter(const Json& entree);
    // Entry `i` becomes `entree`; nothing happens when there is no entry `i`.
    void remplacer(std::size_t i, const Json& entree);
    void vider();

    // The entries of the JSON array `texte`, read one element at a time. On any error, or when
    // the text is not an array, false and the entries held stay as they were.
    bool lire(std::string_view texte);
    // Appends the one-line file form (", " and ": ", UTF-8) of the whole list to `sortie`.
    void ecrire(std::string& sortie) const;
    // The same text handed to `morceau` in pieces of some 64 KiB; false as soon as it refuses one.
    bool ecrire(const EcrireMorceau& morceau) const;

    // Bytes held for the entries (arena, index, interned texts and values kept whole).
    std::size_t octets() const;

    // Same entries, same values, same order.
    bool operator==(const Historique& autre) const;

  private:
    enum : std::uint8_t { NUL, FAUX, VRAI, ENTIER, NATUREL, REEL, TEXTE, HEURE, COMPOSE };

    // Texts stored once, back to back in blocks that never move (their views stay valid), found
    // again through an open-addressing table of ids: a text costs its bytes and a few more, so
    // that years of distinct intentions stay small.
    class Reserve {
      public:
        Reserve() = default;
        Reserve(const Reserve& autre);
        Reserve& operator=(const Reserve& autre);
        Reserve(Reserve&&) = default;
        Reserve& operator=(Reserve&&) = default;
        ~Reserve() = default;

        std::uint32_t id(std::string_view s);
        std::string_view operator[](std::uint32_t id) const;
        std::size_t octets() const;

      private:
        const char* placer(std::string_view s);
        void agrandir_table();
        std::vector<const char*> textes_; // each: its length as a varint, then its bytes
        std::vector<std::unique_ptr<char[]>> blocs_;
        std::size_t libre_ = 0;            // room left in the current block
        std::size_t octets_blocs_ = 0;     // all blocks together
        std::vector<std::uint32_t> table_; // id + 1; 0 for a free slot
    };

    // Appends the entry's bytes to the arena; their start. Nothing is left behind on a throw.
    std::uint32_t encoder(const Json& entree);
    std::size_t fin_entree(std::uint32_t debut) const;
    void compacter();
    // Writes into `tampon`, handing it to `vider` whenever it holds `seuil` bytes and at the end.
    bool ecrire(std::string& tampon, std::size_t seuil, const std::function<bool()>& vider) const;

    std::vector<std::uint8_t> arene_;
    std::vector<std::uint32_t> debuts_; // start of each entry in the arena
    std::vector<Json> composes_;        // nested values and non-object entries
    Reserve cles_, textes_;
    std::size_t perdus_ = 0; // arena bytes of replaced entries
};

} // namespace veltora
