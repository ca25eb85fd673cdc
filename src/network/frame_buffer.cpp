/*
 * Gathers stream bytes into one fixed array and gives them back as whole frames: Append adds after
 * the held bytes, Take removes from the front, and start_ and size_ mark the held span between
 * them.
 */
#include "frame_buffer.h"

#include <algorithm>
#include <cstring>

namespace tamlo {

void FrameBuffer::Append(const std::uint8_t* bytes, std::size_t count)
{
    while (count > 0) {
        // A span that reaches the array's end is moved to the front, reclaiming the room of frames
        // already taken.
        if (start_ + size_ == kCapacity) {
            std::memmove(bytes_.data(), bytes_.data() + start_, size_);
            start_ = 0;
        }
        const std::size_t room = kCapacity - start_ - size_;
        if (room == 0)
            return;  // a flood beyond the buffer is dropped; the partner is broken anyway
        const std::size_t n = std::min(room, count);
        std::memcpy(bytes_.data() + start_ + size_, bytes, n);
        size_ += n;
        bytes += n;
        count -= n;
    }
}

bool FrameBuffer::Take(NetFrame& frame)
{
    if (size_ < kFrameSize)
        return false;
    std::memcpy(frame.data(), bytes_.data() + start_, kFrameSize);
    start_ += kFrameSize;
    size_ -= kFrameSize;
    // With nothing held, starting again at zero spares later appends that move.
    if (size_ == 0)
        start_ = 0;
    return true;
}

}  // namespace tamlo
