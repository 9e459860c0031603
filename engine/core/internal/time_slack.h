#pragma once

namespace Engine {

// Frame deltas are floats: fifty steps of 0.02 s fall short of 1 s by a few tenths of a microsecond. A time
// within this of a boundary (a tween's end, a sequence piece's start or end, a clip's end) has reached it.
inline constexpr double kTimeSlack = 1e-5;

}  // namespace Engine
