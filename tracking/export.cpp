#include "tracking/export.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace veltora {

namespace {

std::string valeur_csv(const Historique::Entree& e, const char* colonne) {
    auto trouve = e.trouver(colonne);
    if (!trouve || trouve->est_nul()) return {};
    std::string v;
    if (trouve->est_booleen())
        v = trouve->booleen() ? "oui" : "non";
    else if (trouve->est_texte())
        v = trouve->texte();
    else
        v = json_une_ligne(trouve->en_json(), false);
    for (char& c : v) {
        if (c == ';') c = ',';
        // a line break inside a value would cut the row in two
        else if (c == '\n' || c == '\r')
            c = ' ';
    }
    return v;
}

} // namespace

std::string journal_csv(const Historique& historique) {
    std::string out = "\xEF\xBB\xBF";
    for (std::size_t i = 0; i < COLONNES_JOURNAL.size(); ++i) {
        if (i) out += ';';
        out += COLONNES_JOURNAL[i];
    }
    out += '\n';
    for (const auto& entree : historique) {
        // an element that is not an object has no field: an empty row
        for (std::size_t i = 0; i < COLONNES_JOURNAL.size(); ++i) {
            if (i) out += ';';
            out += valeur_csv(entree, COLONNES_JOURNAL[i]);
        }
        out += '\n';
    }
    return out;
}

std::string journal_json(const Historique& historique) {
    if (historique.empty()) return "[]";
    // Entry by entry, each as the whole array's dump would write it one level deeper: its line
    // breaks are all structural (a text's own are escaped), so each gains two spaces.
    std::string out = "[\n";
    for (std::size_t i = 0; i < historique.size(); ++i) {
        if (i) out += ",\n";
        out += "  ";
        const std::string e =
            historique.en_json(i).dump(2, ' ', false, Json::error_handler_t::replace);
        for (char c : e) {
            out += c;
            if (c == '\n') out += "  ";
        }
    }
    out += "\n]";
    return out;
}

std::optional<std::string> exporter_journal(const Historique& historique,
                                            const std::string& chemin) {
    try {
        std::string ext = texte_chemin(chemin_systeme(chemin).extension());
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
