// The program's typefaces and the toolkit's defaults every window starts from.
#pragma once

#include <string>

namespace veltora {

// Loads the shipped typefaces from `ressources`, makes the text typeface the default font, and
// keeps the palette alike in and out of focus.
void installer_apparence(const std::string& ressources);

} // namespace veltora
