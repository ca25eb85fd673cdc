#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "net_frame.h"

namespace tamlo {

// TCP is a stream: the bytes of a frame may come in pieces and several frames in one read. The
// buffer collects what arrives and hands out every complete frame in order.
class FrameBuffer {
public:
    void Append(const std::uint8_t* bytes, std::size_t count);
    // Takes the oldest complete frame; false when none is complete yet.
    bool Take(NetFrame& frame);
    std::size_t Waiting() const { return size_; }
    void Clear() { size_ = 0; }

private:
    // The core takes every complete frame as soon as it has arrived, so this holds at most a frame
    // and a piece; what a flooding partner sends beyond it is dropped.
    static constexpr std::size_t kCapacity = 64 * kFrameSize;
    std::array<std::uint8_t, kCapacity> bytes_{};
    std::size_t size_ = 0;
    std::size_t start_ = 0;
};

}  // namespace tamlo
