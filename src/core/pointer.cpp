#include "pointer.h"

namespace tamlo {

namespace {
constexpr int kCardWidth = 71;
}

int HitRow(int start, int step, int count, int top, int height, int x, int y)
{
    if (y <= top || y >= top + height)
        return -1;
    for (int i = 0; i < count; ++i) {
        const int left = start + i * step;
        const bool wholeCard = i == count - 1 || step > kCardWidth;
        // An overlapped card's strip ends where the next card's begins, that column included,
        // so no column between two cards hits nothing.
        if (wholeCard ? (left < x && x < left + kCardWidth) : (left < x && x <= left + step))
            return i;
    }
    return -1;
}

}  // namespace tamlo
