#pragma once

#include "layout.h"

namespace tamlo::testing {

// A small window's layout with the few places the control placement reads: the hands' rows at
// 300 and 20, row 4 of the frame from 100 in steps of 80.
inline TableLayout PlacementLayout()
{
    TableLayout layout;
    layout.OuterWidth = 635;
    layout.OuterHeight = 475;
    layout.ClientWidth = 619;
    layout.ClientHeight = 416;
    layout.MiddleY = 150;
    layout.RowStart[4] = 100;
    layout.RowStep[4] = 80;
    layout.SlotY[0][0] = 300;
    layout.SlotY[2][0] = 20;
    layout.SlotX[1][0] = 10;
    return layout;
}

}  // namespace tamlo::testing
