#pragma once
// The standard ease set: how a tween's progress follows its time.

namespace Engine {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on
// The ease of every tween that names none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// Eased progress of t in 0..1: exactly 0 at or below 0 and exactly 1 at or above 1 (overshoots between).
float ApplyEase(Ease ease, float t);

}  // namespace Engine
