#pragma once

namespace tamlo {

// The table is laid out in its design's pixels (cards 71 × 96). On a client area larger than the
// game's comfortable size the whole table is drawn larger, in steps of a quarter, from 1 to 3
// times; the steps keep the number of picture sizes the art has to render small while the
// window is dragged. The layout then works on the client area divided by the scale, and every
// pointer position is mapped back to the layout before anything is hit-tested.
struct TableScale {
    static constexpr int kOne = 4;        // quarters in 100 %
    static constexpr int kLargest = 12;   // 300 %
    int quarters = kOne;

    double Factor() const { return quarters / static_cast<double>(kOne); }
    bool operator==(const TableScale&) const = default;

    // The first screen pixel of a layout coordinate, and the layout coordinate a screen pixel
    // shows: layout unit v covers the screen pixels [ToScreen(v), ToScreen(v + 1)).
    int ToScreen(int layout) const;
    int ToLayout(int screen) const;
    // The layout's side for a client side of `screen` pixels.
    int LayoutSide(int screen) const;
};

// min(W / W₀, H / H₀) rounded down to a quarter and held within 1 … 3; 1 when `automatic` is off.
TableScale FitTableScale(int clientWidth, int clientHeight, int comfortableWidth, int comfortableHeight, bool automatic);

}  // namespace tamlo
