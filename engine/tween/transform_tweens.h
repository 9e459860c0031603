#pragma once
// Tweens of a transform: moves, scales, turns, punches, shakes and paths. Each targets the transform
// (Tweens::Kill(transform) finds it, and it ends once the transform is destroyed); a null transform gives an
// inert handle.
#include <span>

#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Engine {

class Transform;

enum class PathType { Linear, CatmullRom };

namespace Tweens {

Tween Move(Transform* t, Vector3 position, float duration);
Tween MoveLocal(Transform* t, Vector3 localPosition, float duration);
Tween MoveX(Transform* t, float x, float duration);
Tween MoveY(Transform* t, float y, float duration);
Tween MoveZ(Transform* t, float z, float duration);
Tween MoveLocalX(Transform* t, float x, float duration);
Tween MoveLocalY(Transform* t, float y, float duration);
Tween MoveLocalZ(Transform* t, float z, float duration);
Tween Scale(Transform* t, Vector3 localScale, float duration);
Tween Scale(Transform* t, float localScale, float duration);
Tween Rotate(Transform* t, Vector3 eulerDeg, float duration);
Tween RotateLocal(Transform* t, Vector3 eulerDeg, float duration);
// An elastic wobble of the local position or scale, first towards +punch, ending where it started:
// `vibrato` swings per second (at least two), back swings reaching `elasticity` (0..1) of the forward ones.
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Random offsets of the local position, scale or rotation (Euler degrees) up to `strength` on each axis,
// fading to zero and ending where it started: `vibrato` shakes per second (at least two), each turned at
// most `randomness` degrees away from the opposite of the one before.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90);
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90);
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90);
// From the world position at the start through `points`; a segment's share of the time follows its
// straight length, so a point equal to the start costs no time.
Tween Path(Transform* t, std::span<const Vector3> points, float duration, PathType type = PathType::Linear);

}  // namespace Tweens

}  // namespace Engine
