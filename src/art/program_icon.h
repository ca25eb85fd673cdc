#pragma once

#include <string>

namespace tamlo {

// The program's icon as an SVG document (256 × 256): three cards fanned over a round green
// table, with a club, a heart and a spade. The build writes it and the PNGs of the icon theme
// from it; the window, the tray and the About box draw the same document.
std::string ProgramIconSvg();

}  // namespace tamlo
