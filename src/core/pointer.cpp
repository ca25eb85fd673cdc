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
        const int width = (i == count - 1 || step > kCardWidth) ? kCardWidth : step;
        if (left < x && x < left + width)
            return i;
    }
    return -1;
}

}  // namespace tamlo
