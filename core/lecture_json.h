// A JSON reader for the program's own files, fast enough for a journal of many years. It reads
// exactly what the library's own parser reads, with the same value types, and refuses the rest.
#pragma once

#include "core/fichiers.h"

#include <functional>
#include <optional>
#include <string_view>

namespace veltora {

// Deepest nesting of arrays and objects accepted.
inline constexpr int PROFONDEUR_JSON_MAX = 200;

// The document in `texte`, or nothing: syntax errors, invalid UTF-8, lone surrogates, numbers
// out of range, nesting beyond PROFONDEUR_JSON_MAX. A leading byte-order mark is skipped. With
// repeated keys the last value wins at the first key's place. Never throws.
std::optional<Json> analyser_json(std::string_view texte);

// The elements of the top-level array in `texte`, handed one at a time to `element` as they are
// read (it may take the value), so that no whole document is ever built. The same rules as
// analyser_json; false on any error, when the top level is not an array or when `element`
// throws, possibly after some elements were handed over. Never throws.
bool analyser_tableau_json(std::string_view texte, const std::function<void(Json&)>& element);

// The members of the top-level object in `texte` whose key `garder` accepts; the others are read
// and dropped at once, so that a file of millions of unknown keys costs no more memory than one.
// The same rules as analyser_json; nothing on any error or when the top level is not an object.
// Never throws.
std::optional<Json> analyser_objet_json(std::string_view texte,
                                        const std::function<bool(std::string_view)>& garder);

} // namespace veltora
