// The per-user Run value of the registry.
#include "platform/shared/demarrage_auto.h"

#include "core/demarrage_auto.h"

#include <string>
#include <windows.h>

namespace veltora {

namespace {
const wchar_t* CLE_RUN = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* NOM_VALEUR = L"Veltora";

std::wstring large(const std::string& s) {
    // The first call measures and the second fills. With an explicit length no terminator is
    // counted, so the string holds just the text; empty input or a failed conversion gives an
    // empty string.
    int n = MultiByteToWideChar(CP_UTF8, 0, s.c_str(), int(s.size()), nullptr, 0);
    std::wstring w(n > 0 ? n : 0, L'\0');
    if (n > 0) MultiByteToWideChar(CP_UTF8, 0, s.c_str(), int(s.size()), w.data(), n);
    return w;
}
} // namespace

DemarrageAuto::DemarrageAuto(std::string programme, std::string maison)
    : programme_(std::move(programme)), maison_(std::move(maison)) {}

bool DemarrageAuto::actif() const {
    DWORD taille = 0;
    // Only the presence of a string value counts: its text is not compared, so a command naming
    // another program path also reads as on.
    return RegGetValueW(HKEY_CURRENT_USER, CLE_RUN, NOM_VALEUR, RRF_RT_REG_SZ, nullptr, nullptr,
                        &taille) == ERROR_SUCCESS;
}

bool DemarrageAuto::regler(bool on) {
    HKEY cle = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, CLE_RUN, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &cle,
                        nullptr) != ERROR_SUCCESS)
        return false;
    LSTATUS r;
    if (on) {
        const std::wstring valeur = large(valeur_run(programme_));
        // The size is in bytes and includes the terminator: 10 characters give (10 + 1) * 2 = 22.
        r = RegSetValueExW(cle, NOM_VALEUR, 0, REG_SZ,
                           reinterpret_cast<const BYTE*>(valeur.c_str()),
                           DWORD((valeur.size() + 1) * sizeof(wchar_t)));
    } else {
        r = RegDeleteValueW(cle, NOM_VALEUR);
        // Turning off what is already off succeeds.
        if (r == ERROR_FILE_NOT_FOUND) r = ERROR_SUCCESS;
    }
    RegCloseKey(cle);
    return r == ERROR_SUCCESS;
}

} // namespace veltora
