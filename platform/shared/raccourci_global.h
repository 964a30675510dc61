// Control + Alt + P from any application starts or pauses the timer: AppKit's global key
// monitor on macOS, RegisterHotKey on Windows, a passive key grab on X11, the desktop portal's
// global shortcuts on Wayland. One implementation per system; the rules live here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace veltora {

class RaccourciSysteme {
  public:
    // macOS's virtual key code of the P key: a key position, the same on French and English
    // layouts.
    static constexpr int TOUCHE_P = 35;

    // `arme` tells whether the setting is on; `action` runs once per key press, from the event
    // loop.
    RaccourciSysteme(std::function<bool()> arme, std::function<void()> action);
    virtual ~RaccourciSysteme() = default;

    // Nothing when already installed or when the setting is off: never two grabs.
    void installer();
    void retirer();
    bool installe() const { return installe_; }
    // Whether the combination works now: as soon as it is held where the system answers at once;
    // once the desktop has said yes where it answers later.
    bool actif() const { return actif_; }

  protected:
    // The system's own calls; `poser` reports whether the key is now held, or asked for.
    virtual bool poser() = 0;
    virtual void lever() = 0;
    // The system answers later, through `confirmer`.
    virtual bool reponse_differee() const { return false; }
    void confirmer(bool actif) { actif_ = actif && installe_; }
    // The combination was pressed.
    void declencher();

  private:
    std::function<bool()> arme_;
    std::function<void()> action_;
    bool installe_ = false;
    bool actif_ = false;
};

// Where the system gives no way to a global key: nothing is ever installed.
class RaccourciAbsent final : public RaccourciSysteme {
  public:
    using RaccourciSysteme::RaccourciSysteme;

  protected:
    bool poser() override { return false; }
    void lever() override {}
};

// X11 modifier bits.
inline constexpr std::uint16_t X11_SHIFT = 1 << 0, X11_LOCK = 1 << 1, X11_CONTROL = 1 << 2;
// The modifier masks to grab so that the combination `base` holds whatever the state of Caps
// Lock and of Num Lock (`num_lock`, 0 when the keyboard has none), and with Shift held too.
std::vector<std::uint16_t> masques_grab_x11(std::uint16_t base, std::uint16_t num_lock);
// A key press's modifier state matches when it holds Control and `alt`; other modifiers held as
// well (Shift, the locks) do not prevent it.
bool etat_correspond_x11(std::uint16_t etat, std::uint16_t alt);

// The system's implementation; `action` is called on the event loop.
std::unique_ptr<RaccourciSysteme> creer_raccourci_global(std::function<bool()> arme,
                                                         std::function<void()> action);

} // namespace veltora
