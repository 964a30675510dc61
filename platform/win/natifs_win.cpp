#include "platform/shared/services.h"
#include "platform/shared/systeme.h"

// Plain Win32, no Qt: the core's suite runs it under wine.
// windows.h first: shellapi.h needs its types.
#include <windows.h>

#include <shellapi.h>

namespace veltora {

namespace {
class NatifsWindows final : public NatifsSysteme {
  public:
    bool beep(int hz, int ms) override {
        return ::Beep(static_cast<DWORD>(hz), static_cast<DWORD>(ms)) != 0;
    }
    bool cloche() override {
        // the default sound, as the toolkit's own beep plays it
        return ::MessageBeep(MB_OK) != 0;
    }
    void etat_execution(std::uint32_t drapeaux) override {
        ::SetThreadExecutionState(static_cast<EXECUTION_STATE>(drapeaux));
    }
    std::optional<long long> inactivite() override {
        LASTINPUTINFO lii{};
        lii.cbSize = sizeof(LASTINPUTINFO);
        if (!::GetLastInputInfo(&lii)) return std::nullopt;
        return inactivite_ticks(static_cast<std::uint32_t>(::GetTickCount()),
                                static_cast<std::uint32_t>(lii.dwTime));
    }
    bool ouvrir_shell(const std::string& adresse) override {
        int n = MultiByteToWideChar(CP_UTF8, 0, adresse.c_str(), -1, nullptr, 0);
        if (n <= 0) return false;
        std::wstring w(static_cast<std::size_t>(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, adresse.c_str(), -1, w.data(), n);
        auto r = reinterpret_cast<INT_PTR>(
            ::ShellExecuteW(nullptr, L"open", w.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
        return r > 32;
    }
};
} // namespace

std::unique_ptr<NatifsSysteme> creer_natifs() {
    return std::make_unique<NatifsWindows>();
}

} // namespace veltora
