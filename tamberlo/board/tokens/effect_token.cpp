/*
 * Flies a token along a curved path to a fighter, applies its effect on arrival and retires it.
 * Set stores the value and target, ends earlier tweens and starts the path, whose completion calls
 * Complete. Subclasses supply the bend and the effect.
 */
#include "tamberlo/board/tokens/effect_token.h"

#include <array>

#include "engine/core/random.h"
#include "engine/tween/transform_tweens.h"
#include "ossikern/pool/pool_item.h"

namespace Quorvel::Tamberlo {

void EffectToken::Set(float value, CharacterController* newTarget) {
  SetValue(value);
  target = newTarget;
  Engine::Transform* t = GetTransform();
  Engine::Tweens::Kill(t);
  const Engine::Vector3 start = t->Position();
  const Engine::Vector3 end =
      newTarget ? newTarget->GetTransform()->Position() + Engine::Vector3{0, 0.5f, 0} : start;
  const int side = Engine::Random::Range(0, 2);
  const Engine::Vector3 bend = PathBend();
  // The middle is pushed to either side: from x 0 to x 4 with bend 2, it lies at x 4 or 0.
  const Engine::Vector3 middle = (start + end) * 0.5f + (side == 1 ? bend : bend * -1.0f);
  const float duration = Engine::Random::Range(0.3f, 0.6f);
  // The path starts from where the token is; the middle and the end are what it passes through.
  Engine::Tweens::Path(t, std::array{middle, end}, duration, Engine::PathType::CatmullRom).OnComplete([this] {
    Complete();
  });
}

void EffectToken::Complete() {
  // The fighter may be gone by arrival; the token is retired either way.
  if (CharacterController* fighter = target.Get()) Apply(*fighter);
  Ossikern::PoolItem::Retire(Object(), Ossikern::PoolItem::Otherwise::Destroy);
}

}  // namespace Quorvel::Tamberlo
