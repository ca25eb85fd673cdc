/*
 * Builds the program icon as SVG text: a fixed header with a radial gradient and a round table,
 * then one group per entry of kFan, each a rotated card rectangle with a suit path laid on it. The
 * suit paths are drawn in a small box around the origin and placed by a translate and a scale, so
 * the size of every sign is set in one place. The function reads no state, so every call returns
 * the same document.
 */
#include "program_icon.h"

#include <array>

namespace tamlo {

namespace {

// The suit signs, drawn in a 2 × 2 box around the origin.
constexpr const char* kHeart =
    "M0,0.95 C-0.25,0.7 -1,0.2 -1,-0.38 C-1,-0.8 -0.6,-1 -0.32,-1 C-0.12,-1 0,-0.86 0,-0.7 "
    "C0,-0.86 0.12,-1 0.32,-1 C0.6,-1 1,-0.8 1,-0.38 C1,0.2 0.25,0.7 0,0.95 Z";
constexpr const char* kSpade =
    "M0,-1 C-0.25,-0.72 -1,-0.25 -1,0.28 C-1,0.62 -0.72,0.8 -0.46,0.8 C-0.25,0.8 -0.1,0.7 -0.05,0.58 "
    "L-0.3,1 L0.3,1 L0.05,0.58 C0.1,0.7 0.25,0.8 0.46,0.8 C0.72,0.8 1,0.62 1,0.28 C1,-0.25 0.25,-0.72 0,-1 Z";
constexpr const char* kClub =
    "M0,-1 C0.3,-1 0.5,-0.78 0.5,-0.5 C0.5,-0.34 0.44,-0.22 0.36,-0.13 C0.44,-0.18 0.52,-0.2 0.6,-0.2 "
    "C0.88,-0.2 1.05,0.02 1.05,0.28 C1.05,0.56 0.84,0.76 0.58,0.76 C0.36,0.76 0.18,0.64 0.08,0.46 "
    "L0.3,1 L-0.3,1 L-0.08,0.46 C-0.18,0.64 -0.36,0.76 -0.58,0.76 C-0.84,0.76 -1.05,0.56 -1.05,0.28 "
    "C-1.05,0.02 -0.88,-0.2 -0.6,-0.2 C-0.52,-0.2 -0.44,-0.18 -0.36,-0.13 C-0.44,-0.22 -0.5,-0.34 -0.5,-0.5 "
    "C-0.5,-0.78 -0.3,-1 0,-1 Z";

// One card of the fan: its turn in degrees about the pivot below the table, the path of its sign
// and that sign's fill, each written into the SVG as given.
struct FannedCard {
    int angle;
    const char* sign;
    const char* colour;
};

// Drawn in array order, so later cards lie over earlier ones: the middle card covers the left one,
// and the right card covers both.
constexpr std::array<FannedCard, 3> kFan{{
    {-22, kClub, "#1a1a1a"},
    {0, kHeart, "#c8141e"},
    {22, kSpade, "#1a1a1a"},
}};

}  // namespace

std::string ProgramIconSvg()
{
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"256\" height=\"256\" "
        "viewBox=\"0 0 256 256\">\n"
        "  <defs>\n"
        "    <radialGradient id=\"felt\" cx=\"128\" cy=\"110\" r=\"130\" gradientUnits=\"userSpaceOnUse\">\n"
        "      <stop offset=\"0\" stop-color=\"#3f9b4a\"/>\n"
        "      <stop offset=\"1\" stop-color=\"#1d5e27\"/>\n"
        "    </radialGradient>\n"
        "  </defs>\n"
        "  <circle cx=\"128\" cy=\"128\" r=\"120\" fill=\"url(#felt)\" stroke=\"#123d19\" stroke-width=\"6\"/>\n";
    // The cards turn about a point below the table's centre, so that they fan out upwards.
    for (const FannedCard& card : kFan) {
        // rotate(angle cx cy) turns about (128, 232); angles of -22, 0 and 22 lean the outer cards
        // equally to each side, so the fan stays symmetric about x = 128.
        svg += "  <g transform=\"rotate(" + std::to_string(card.angle) + " 128 232)\">\n";
        svg += "    <rect x=\"84\" y=\"48\" width=\"88\" height=\"124\" rx=\"11\" fill=\"#fdfbf4\" "
               "stroke=\"#3c3c3c\" stroke-width=\"4\"/>\n";
        // The sign's 2 × 2 box scaled by 27 spans 54 pixels, centred at (128, 108) on a card that
        // runs from x 84 to 172 and from y 48 to 172.
        svg += "    <path transform=\"translate(128 108) scale(27)\" fill=\"" + std::string(card.colour) +
               "\" d=\"" + card.sign + "\"/>\n";
        svg += "  </g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace tamlo
