/*
 * Holds the walk-in steps in the order stages use them: place the scenery, wait for the hero, then
 * stop it on the point.
 */
#include "tamberlo/level/stages/stage_walk.h"

#include "tamberlo/assets/game_settings.h"

namespace Quorvel::Tamberlo {

void PlaceStageAhead(Engine::Transform& scenery, const CharacterController& hero) {
  const GameSettings* settings = GameSettings::Instance();
  // Without a settings instance, the width comes from a default-constructed GameSettings.
  const float width =
      settings ? settings->defaultStageTransitionWidth : GameSettings{}.defaultStageTransitionWidth;
  scenery.SetPosition(hero.GetTransform()->Position() + Engine::Vector3{width, 0, 0});
}

Engine::WaitUntil HeroArrived(Engine::Ref<CharacterController> hero) {
  return Engine::WaitUntil{[hero] {
    const CharacterController* h = hero.Get();
    // The difference is signed and y is ignored, so any negative x difference also counts as
    // arrived.
    return !h || h->DeltaToTarget().x < 0.2f;
  }};
}

void StopHeroAt(CharacterController& hero, const Engine::Transform& point) {
  hero.StopMove();
  hero.GetTransform()->SetPosition(point.Position());
}

}  // namespace Quorvel::Tamberlo
