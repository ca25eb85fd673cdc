#pragma once

#include "frame.h"

namespace tamlo {

struct Session;
struct DurakRules;
struct DurakState;

// How the frame draws a kind of Durak.
FrameOptions DurakFrameOptions(int kind);

// The frame's input for the Durak game in play.
FrameInput DurakFrameInput(const Session& session, const DurakRules& rules, const DurakState& state);

}  // namespace tamlo
