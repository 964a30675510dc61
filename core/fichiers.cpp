/*
 * Handles UTF-8 paths, whole-file reads and writes, and JSON output for Windows and POSIX. Reading
 * goes piece by piece through one function. Writing fills a temporary file beside the target,
 * flushes it and renames it over the target, so a reader finds the old content or the new, not a
 * mixture. Two helpers surround that: one removes temporaries an interrupted write left behind,
 * the other keeps an unreadable file under a new name before it is replaced. Exceptions are caught
 * inside the functions that touch the disk.
 */
#include "core/fichiers.h"

#include "core/heure_locale.h"
#include "core/lecture_json.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// after windows.h
#include <shlobj.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace veltora {

namespace fs = std::filesystem;

// Going through char8_t makes the library read the bytes as UTF-8 on every system; a plain char
// string would be taken in the ANSI code page on Windows. The conversion may throw, so callers
// keep it inside a try block.
fs::path chemin_systeme(std::string_view texte) {
    return fs::path(std::u8string(reinterpret_cast<const char8_t*>(texte.data()), texte.size()));
}

std::string texte_chemin(const fs::path& chemin) {
    const std::u8string u = chemin.u8string();
    return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

std::string dossier_maison() {
    try {
#ifdef _WIN32
        // Read wide: the narrow environment is in the ANSI code page.
        const wchar_t* h = _wgetenv(L"USERPROFILE");
        if (h && *h) return texte_chemin(fs::path(h));
        PWSTR profil = nullptr;
        std::string trouve;
        if (SHGetKnownFolderPath(FOLDERID_Profile, 0, nullptr, &profil) == S_OK && profil)
            trouve = texte_chemin(fs::path(profil));
        // The buffer is to be released whether or not the call succeeded, and a null pointer is
        // accepted.
        CoTaskMemFree(profil);
        if (!trouve.empty()) return trouve;
#else
        const char* h = std::getenv("HOME");
        // An empty HOME counts as unset; the working folder is then the last resort.
        if (h && *h) return h;
#endif
    } catch (...) {
    }
    return ".";
}

std::string chemin_dans(const std::string& dossier, const std::string& nom) {
    try {
        return texte_chemin(chemin_systeme(dossier) / chemin_systeme(nom));
    } catch (...) {
        // text that names nothing on this system: every later call on it fails, safely
        return dossier + "/" + nom;
    }
}

std::string chemin_maison(const std::string& nom) {
    return chemin_dans(dossier_maison(), nom);
}

bool existe(const std::string& chemin) {
    try {
        std::error_code ec;
        // With an error code, a refused access gives false instead of throwing. Links are
        // followed, so a link to a missing file also counts as absent.
        return fs::exists(chemin_systeme(chemin), ec);
    } catch (...) {
        return false;
    }
}

bool lire_par_morceaux(const std::string& chemin,
                       const std::function<bool(std::string_view)>& morceau) {
    try {
        // One 64 KiB buffer serves every piece, so the view given to `morceau` is valid only until
        // it returns. A false from `morceau` ends the reading and makes the whole result false.
        std::vector<char> tampon(1 << 16);
#ifdef _WIN32
        const fs::path p = chemin_systeme(chemin);
        std::error_code ec;
        if (!fs::is_regular_file(p, ec)) return false;
        // Shared every way: reading never stands in the way of a save replacing the file.
        HANDLE h = CreateFileW(p.c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        bool ok = true;
        for (;;) {
            DWORD lu = 0;
            if (!ReadFile(h, tampon.data(), static_cast<DWORD>(tampon.size()), &lu, nullptr)) {
                ok = false;
                break;
            }
            if (lu == 0) break;
            if (!morceau(std::string_view(tampon.data(), lu))) {
                ok = false;
                break;
            }
        }
        CloseHandle(h);
        return ok;
#else
        // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
        int fd = ::open(chemin.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) return false;
        struct stat st {};
        // Checked on the open descriptor rather than on the path, so what was checked is what gets
        // read. Folders, FIFOs and devices are refused.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return false;
        }
        bool ok = true;
        for (;;) {
            ssize_t n = ::read(fd, tampon.data(), tampon.size());
            if (n < 0) {
                // A signal arrived before any byte was read: nothing is lost by trying again.
                if (errno == EINTR) continue;
                ok = false;
                break;
            }
            if (n == 0) break;
            if (!morceau(std::string_view(tampon.data(), static_cast<std::size_t>(n)))) {
                ok = false;
                break;
            }
        }
        ::close(fd);
        return ok;
#endif
    } catch (...) {
        return false;
    }
}

std::optional<std::string> lire_fichier(const std::string& chemin) {
    try {
        // one allocation for a file of known size (the journal may be large); more if it grew
        std::string contenu;
        std::error_code ec;
        auto taille = fs::file_size(chemin_systeme(chemin), ec);
        // The size is only a hint. When it is unknown, or 1 TiB and more, the reservation is
        // skipped and the string grows as it is filled.
        if (!ec && taille < (std::uintmax_t{1} << 40))
            contenu.reserve(static_cast<std::size_t>(taille));
        bool ok = lire_par_morceaux(chemin, [&](std::string_view m) {
            contenu.append(m);
            return true;
        });
        // After an error the pieces already read are dropped, so a caller cannot take half a file
        // for the whole.
        if (!ok) return std::nullopt;
        return contenu;
    } catch (...) {
        return std::nullopt;
    }
}

std::string cible_finale(const std::string& chemin) {
    try {
        fs::path p = chemin_systeme(chemin);
        // Links are followed by hand because the last target may not exist yet, and that missing
        // path is still the right answer. The limit of 40 ends a loop of links; the path is then
        // returned as it was given.
        for (int sauts = 0; sauts < 40; ++sauts) {
            std::error_code ec;
            if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) return texte_chemin(p);
            fs::path lien = fs::read_symlink(p, ec);
            if (ec) return texte_chemin(p);
            // A relative link counts from the folder that holds it, not from the working folder:
            // /a/b/l pointing to ../c gives /a/b/../c.
            p = lien.is_absolute() ? lien : p.parent_path() / lien;
        }
    } catch (...) {
    }
    return chemin;
}

namespace {

#ifdef _WIN32
bool tout_ecrire(HANDLE h, std::string_view s) {
    while (!s.empty()) {
        DWORD n = 0;
        // WriteFile takes a 32-bit length, so a larger text goes out in parts of 1 GiB at most
        // instead of having its size cut by the cast.
        const DWORD part = static_cast<DWORD>(std::min<std::size_t>(s.size(), 1u << 30));
        // A success that wrote nothing would otherwise repeat for ever.
        if (!WriteFile(h, s.data(), part, &n, nullptr) || n == 0) return false;
        s.remove_prefix(n);
    }
    return true;
}

// Another program (a backup tool, a virus scanner, an editor) may hold the file open for a
// moment: the replacement is tried again for about a second before it gives up.
bool remplacer(const fs::path& temp, const fs::path& cible) {
    for (int essai = 0;; ++essai) {
        if (MoveFileExW(temp.c_str(), cible.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD erreur = GetLastError();
        const bool occupe = erreur == ERROR_SHARING_VIOLATION || erreur == ERROR_LOCK_VIOLATION ||
                            erreur == ERROR_ACCESS_DENIED;
        // Attempts 0 to 10 make eleven tries with ten waits of 100 ms between them. Any other
        // error is final at once.
        if (!occupe || essai >= 10) return false;
        Sleep(100);
    }
}
#else
bool tout_ecrire(int fd, std::string_view s) {
    const char* p = s.data();
    std::size_t reste = s.size();
    while (reste > 0) {
        // A write may take fewer bytes than asked, for instance on a nearly full disk, so the loop
        // goes on from where it stopped.
        ssize_t n = ::write(fd, p, reste);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        reste -= static_cast<std::size_t>(n);
    }
    return true;
}
#endif

std::string suffixe_aleatoire() {
    static std::mt19937_64 gen{std::random_device{}()};
    char buf[20];
    // Zero padding gives exactly eight digits even for a small number: 0x2a becomes 0000002a.
    // nettoyer_temporaires relies on that fixed width.
    std::snprintf(buf, sizeof buf, "%08llx", static_cast<unsigned long long>(gen() & 0xffffffffu));
    return buf;
}

// Temporary files are "<file>.tmp-" and eight hexadecimal digits.
constexpr const char* MARQUE_TEMP = ".tmp-";
// Has to agree with the width in suffixe_aleatoire, or leftovers would no longer be recognised.
constexpr std::size_t CHIFFRES_TEMP = 8;

} // namespace

bool ecrire_atomique(const std::string& chemin, const std::string& contenu) {
    return ecrire_atomique(chemin, [&](const EcrireMorceau& ecrire) { return ecrire(contenu); });
}

bool ecrire_atomique(const std::string& chemin,
                     const std::function<bool(const EcrireMorceau&)>& produire) {
    // whatever the producer throws counts as a failed write
    auto produit = [&](const EcrireMorceau& ecrire) {
        try {
            return produire(ecrire);
        } catch (...) {
            return false;
        }
    };
    try {
        // Through a link, the link's target is replaced: the link itself stays as it was.
        fs::path cible = chemin_systeme(cible_finale(chemin));
        // The temporary stays in the target's own folder, because a rename replaces a file in one
        // step only within one file system.
        fs::path temp = cible;
        temp += MARQUE_TEMP + suffixe_aleatoire();
#ifdef _WIN32
        HANDLE h = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) return false;
        // The data is flushed before the replacement, so the final name cannot come to stand for
        // content that never reached the disk.
        bool ok =
            produit([&](std::string_view m) { return tout_ecrire(h, m); }) && FlushFileBuffers(h);
        // Closing is written first so that it happens even after a failed write. It also has to
        // precede the move: the handle was opened without sharing, and the file could not be
        // renamed while it is held.
        ok = CloseHandle(h) && ok;
        if (!ok || !remplacer(temp, cible)) {
            DeleteFileW(temp.c_str());
            return false;
        }
        return true;
#else
        // O_EXCL refuses a name already in use, so two writes cannot fill the same temporary.
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        // Private when new, whatever the umask; a replaced file keeps its mode, but its owner
        // must be able to read it back (a file left at 000 would lose the settings every start).
        mode_t mode = S_IRUSR | S_IWUSR;
        struct stat st {};
        // A target at 0444 comes out as 0644, since the owner's read and write bits are added.
        // Only the nine permission bits are carried over.
        if (::stat(cible.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            mode = (st.st_mode & 0777) | S_IRUSR | S_IWUSR;
        ::fchmod(fd, mode);
        // fsync comes before the rename; otherwise a power cut could leave the final name on an
        // empty or partial file.
        bool ok =
            produit([&](std::string_view m) { return tout_ecrire(fd, m); }) && ::fsync(fd) == 0;
        // The descriptor is closed even when `ok` is already false, and an error reported only at
        // closing still cancels the replacement.
        ok = (::close(fd) == 0) && ok;
        if (!ok || ::rename(temp.c_str(), cible.c_str()) != 0) {
            ::unlink(temp.c_str());
            return false;
        }
        // make the rename itself durable
        fs::path dossier = cible.parent_path();
        if (dossier.empty()) dossier = ".";
        int dfd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The new file is already in place here, so failing to open or sync the folder does not
        // turn the result into a failure.
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
        return true;
#endif
    } catch (...) {
        return false;
    }
}

std::optional<Json> lire_json(const std::string& texte) {
    return analyser_json(texte);
}

namespace {

void ajouter_hex4(std::string& out, unsigned v) {
    static const char* hex = "0123456789abcdef";
    out += "\\u";
    out += hex[(v >> 12) & 0xf];
    out += hex[(v >> 8) & 0xf];
    out += hex[(v >> 4) & 0xf];
    out += hex[v & 0xf];
}

// Decodes one UTF-8 sequence at s[i]; returns the code point and advances i, or U+FFFD for
// a malformed sequence (advancing by one byte).
unsigned lire_utf8(std::string_view s, std::size_t& i) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned c = b(i);
    int n = 0;
    unsigned cp = 0, min = 0;
    if (c < 0x80) {
        ++i;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        // `min` is the smallest code point that needs this many bytes; the check after the loop
        // uses it to refuse overlong forms.
        n = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        n = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        n = 3, cp = c & 0x07, min = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= n; ++k) {
        if (i + k >= s.size() || (b(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // C0 80 would decode to 0, below its minimum of 0x80, and is refused. So are surrogates and
    // values above the Unicode range.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    // For "é", bytes C3 A9 give (3 << 6) | 0x29 = 0xE9, and i moves on by two.
    i += n + 1;
    return cp;
}

void ecrire_texte(std::string& out, std::string_view s, bool ascii) {
    out += '"';
    std::size_t i = 0;
    while (i < s.size()) {
        // runs that need no escape are copied whole
        std::size_t debut = i;
        while (i < s.size()) {
            auto c = static_cast<unsigned char>(s[i]);
            if (c >= 0x20 && c < 0x80 && c != '"' && c != '\\') {
                ++i;
                continue;
            }
            if (c < 0x80 || ascii) break;
            // Decoding a copy of the index tells the two cases apart: a valid sequence starting at
            // 0x80 or above takes at least two bytes, so an advance of one means it was malformed.
            std::size_t j = i;
            lire_utf8(s, j);
            if (j - i == 1) break; // malformed: the slow path writes U+FFFD
            i = j;
        }
        out.append(s.data() + debut, i - debut);
        if (i >= s.size()) break;
        unsigned cp = lire_utf8(s, i);
        // Each `continue` goes back to the outer loop, past the general escapes below the switch.
        switch (cp) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        case '\b':
            out += "\\b";
            continue;
        case '\f':
            out += "\\f";
            continue;
        default:
            break;
        }
        if (cp < 0x20) {
            ajouter_hex4(out, cp);
        } else if (cp < 0x80 || !ascii) {
            // With `ascii` false only U+FFFD gets here, in place of a malformed byte; valid
            // sequences were copied whole by the fast path.
            ajouter_utf8(out, cp);
        } else if (cp < 0x10000) {
            ajouter_hex4(out, cp);
        } else {
            unsigned v = cp - 0x10000;
            ajouter_hex4(out, 0xD800 + (v >> 10));
            ajouter_hex4(out, 0xDC00 + (v & 0x3FF));
        }
    }
    out += '"';
}

template <class N> void ecrire_entier(std::string& out, N n) {
    // The longest 64-bit value takes 20 characters with its sign. to_chars ignores the locale and
    // adds no terminator, hence the append up to r.ptr.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    out.append(buf, r.ptr);
}

void ecrire(std::string& out, const Json& v, bool ascii) {
    // Objects and arrays call this function again for their members, so the stack grows with the
    // nesting of the value. Members keep the order in which the object iterates.
    switch (v.type()) {
    case Json::value_t::object: {
        out += '{';
        bool premier = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!premier) out += ", ";
            premier = false;
            ecrire_texte(out, it.key(), ascii);
            out += ": ";
            ecrire(out, it.value(), ascii);
        }
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool premier = true;
        for (const auto& e : v) {
            if (!premier) out += ", ";
            premier = false;
            ecrire(out, e, ascii);
        }
        out += ']';
        break;
    }
    case Json::value_t::string:
        ecrire_texte(out, v.get_ref<const std::string&>(), ascii);
        break;
    case Json::value_t::number_integer:
        ecrire_entier(out, v.get<std::int64_t>());
        break;
    case Json::value_t::number_unsigned:
        ecrire_entier(out, v.get<std::uint64_t>());
        break;
    case Json::value_t::boolean:
        out += v.get<bool>() ? "true" : "false";
        break;
    default:
        out += v.dump();
        break; // fractional numbers, null
    }
}

} // namespace

// The code point is not checked, so the caller must pass a valid one. U+20AC, for example, takes
// the three-byte branch and gives E2 82 AC.
void ajouter_utf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string json_une_ligne(const Json& valeur, bool ascii) {
    std::string out;
    ecrire(out, valeur, ascii);
    return out;
}

// Appends to `sortie` without clearing it, so several values can be gathered in one buffer.
void json_une_ligne(std::string& sortie, const Json& valeur, bool ascii) {
    ecrire(sortie, valeur, ascii);
}

void json_texte(std::string& sortie, std::string_view texte, bool ascii) {
    ecrire_texte(sortie, texte, ascii);
}

void nettoyer_temporaires(const std::string& chemin) {
    try {
        // Temporaries are made beside the link's target, but one from a time when the path was a
        // plain file lies beside the path itself, so both places are searched. Do not run this
        // during a write to the same file: the temporary in use has the same form of name and
        // would be removed.
        std::vector<fs::path> lieux{chemin_systeme(chemin)};
        fs::path cible = chemin_systeme(cible_finale(chemin));
        if (cible != lieux.front()) lieux.push_back(cible);
        for (const fs::path& lieu : lieux) {
            fs::path dossier = lieu.parent_path();
            if (dossier.empty()) dossier = ".";
            const std::string prefixe = texte_chemin(lieu.filename()) + MARQUE_TEMP;
            std::error_code ec;
            for (fs::directory_iterator it(dossier, ec), fin; !ec && it != fin; it.increment(ec)) {
                const std::string nom = texte_chemin(it->path().filename());
                // Both the length and the prefix must match: "x.json.tmp-0a1b2c3d" goes on to the
                // digit check, "x.json.tmp-old" is left alone.
                if (nom.size() != prefixe.size() + CHIFFRES_TEMP || nom.rfind(prefixe, 0) != 0)
                    continue;
                bool hex = true;
                for (std::size_t k = prefixe.size(); k < nom.size(); ++k)
                    hex = hex && std::isxdigit(static_cast<unsigned char>(nom[k]));
                std::error_code ec2;
                // symlink_status looks at the entry itself, so a link with a matching name is
                // neither followed nor removed.
                if (hex && fs::is_regular_file(fs::symlink_status(it->path(), ec2)))
                    fs::remove(it->path(), ec2);
            }
        }
    } catch (...) {
    }
}

bool garder_illisible(const std::string& chemin, double maintenant) {
    try {
        // The file itself, not the link to it: the link goes on naming the new file.
        const std::string cible = cible_finale(chemin);
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(chemin_systeme(cible), ec);
        // With no file there is nothing to lose, so the save may go on. When the state cannot be
        // told at all, the answer is false and the caller must not write.
        if (st.type() == fs::file_type::not_found) return true;
        if (st.type() == fs::file_type::none) return false;
        const std::string base = cible + ".illisible-" + format_local(maintenant, "%Y%m%d-%H%M%S");
        std::string copie = base;
        // Names are tried as base, base-2, base-3 and so on up to base-1000. Links are tested
        // apart because `existe` reports a link to a missing file as absent, though its name is
        // taken.
        for (int n = 2;
             existe(copie) || fs::is_symlink(fs::symlink_status(chemin_systeme(copie), ec)); ++n) {
            if (n > 1000) return false;
            copie = base + "-" + std::to_string(n);
        }
        if (fs::is_regular_file(st)) {
            auto texte = lire_fichier(cible);
            // The original stays in place after a successful copy; the save that follows replaces
            // it in one step.
            if (texte && ecrire_atomique(copie, *texte)) return true;
        }
        // A file we cannot read (or a FIFO, a folder) is moved aside rather than lost under the
        // next save; when even that fails, nothing may be written over it.
        fs::rename(chemin_systeme(cible), chemin_systeme(copie), ec);
        // The rename sets `ec` afresh, so errors from the name search above do not count here.
        return !ec;
    } catch (...) {
        return false;
    }
}

} // namespace veltora
