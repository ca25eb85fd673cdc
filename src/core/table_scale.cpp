#include "table_scale.h"

#include <algorithm>

namespace tamlo {

namespace {

// Rounds toward minus infinity, so that points left of or above the table map outside it too.
int FloorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

// A screen pixel shows the layout point under its centre, as the painter samples a picture
// drawn at a fractional place: pixel p shows layout ⌊(p + ½) / s⌋, and layout x starts at the
// first pixel whose centre lies at x · s or after.
int TableScale::ToScreen(int layout) const
{
    return -FloorDiv(kOne / 2 - layout * quarters, kOne);
}

int TableScale::ToLayout(int screen) const
{
    return FloorDiv(screen * kOne + kOne / 2, quarters);
}

int TableScale::LayoutSide(int screen) const
{
    return std::max(0, screen) * kOne / quarters;
}

TableScale FitTableScale(int clientWidth, int clientHeight, int comfortableWidth, int comfortableHeight, bool automatic)
{
    if (!automatic || comfortableWidth <= 0 || comfortableHeight <= 0)
        return {};
    const long long byWidth = static_cast<long long>(std::max(0, clientWidth)) * TableScale::kOne / comfortableWidth;
    const long long byHeight = static_cast<long long>(std::max(0, clientHeight)) * TableScale::kOne / comfortableHeight;
    const long long quarters = std::clamp<long long>(std::min(byWidth, byHeight), TableScale::kOne, TableScale::kLargest);
    return {static_cast<int>(quarters)};
}

}  // namespace tamlo
