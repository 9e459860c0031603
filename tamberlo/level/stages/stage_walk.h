#pragma once
// The walk-in that the stages share: the stage's scenery is set ahead of the hero, the hero walks to the
// stage's point and is stopped exactly on it.
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

// Puts the scenery root the settings' stage transition width ahead of the hero along x.
void PlaceStageAhead(Engine::Transform& scenery, const CharacterController& hero);
// Waits until the hero is within 0.2 of its walk target along x; a hero that is gone counts as arrived, so
// no stage waits for ever.
Engine::WaitUntil HeroArrived(Engine::Ref<CharacterController> hero);
// Stops the walk and sets the hero exactly on the point.
void StopHeroAt(CharacterController& hero, const Engine::Transform& point);

}  // namespace Quorvel::Tamberlo
