// What makes surfaces on the desktop's overlay layer, named without the toolkit's headers.
#pragma once

#include <functional>
#include <memory>

namespace veltora {

class SurfaceCouche;
struct RappelsCouche;

// Empty where the compositor has no overlay layer for this program.
using FabriqueCouches = std::function<std::unique_ptr<SurfaceCouche>(RappelsCouche)>;

} // namespace veltora
