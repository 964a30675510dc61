#include "tracking/export.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace veltora {

namespace {

std::string valeur_csv(const Json& e, const char* colonne) {
    auto it = e.find(colonne);
    if (it == e.end() || it->is_null()) return {};
    std::string v;
    if (it->is_boolean())
        v = it->get<bool>() ? "oui" : "non";
    else if (it->is_string())
        v = it->get_ref<const std::string&>();
    else
        v = json_une_ligne(*it, false);
    for (char& c : v) {
        if (c == ';') c = ',';
        // a line break inside a value would cut the row in two
        else if (c == '\n' || c == '\r')
            c = ' ';
    }
    return v;
}

} // namespace

std::string journal_csv(const Json& historique) {
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < COLONNES_JOURNAL.size(); ++i) {
        if (i) out += ';';
        out += COLONNES_JOURNAL[i];
    }
    out += '\n';
    if (!historique.is_array()) return out;
    static const Json vide = Json::object();
    for (const Json& e : historique) {
        const Json& entree = e.is_object() ? e : vide;
        for (std::size_t i = 0; i < COLONNES_JOURNAL.size(); ++i) {
            if (i) out += ';';
            out += valeur_csv(entree, COLONNES_JOURNAL[i]);
        }
        out += '\n';
    }
    return out;
}

std::string journal_json(const Json& historique) {
    return historique.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::string> exporter_journal(const Json& historique, const std::string& chemin) {
    try {
        std::string ext = std::filesystem::path(chemin).extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string contenu = ext == ".json" ? journal_json(historique) : journal_csv(historique);
        if (!ecrire_atomique(chemin, contenu)) return std::nullopt;
        return chemin;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace veltora
