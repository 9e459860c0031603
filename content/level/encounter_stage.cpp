/*
 * Builds the encounter's small object tree, with the hero's and the monsters' points under one
 * scenery root, and wires it to the state together with the board.
 */
#include "content/level/encounter_stage.h"

namespace Quorvel::Tamberlo::Content {

LevelEncounterStateController* BuildEncounterStage(Engine::Transform& stateMachine, VeskelController* board) {
  Engine::SceneObject* state = Engine::SceneObject::Create("Encounter", &stateMachine);
  Engine::Transform* scenery = Engine::SceneObject::Create("Stage", state->GetTransform())->GetTransform();
  Engine::Transform* playerPoint = Engine::SceneObject::Create("PlayerPoint", scenery)->GetTransform();
  Engine::Transform* spawnPoint = Engine::SceneObject::Create("SpawnPoint", scenery)->GetTransform();
  // Only this point is moved; the hero's point stays at the scenery's origin, so the distance
  // between them is exactly kEncounterSpawnDistance.
  spawnPoint->SetLocalPosition({kEncounterSpawnDistance, 0, 0});
  return state->AddComponentWith<LevelEncounterStateController>(
      [&](LevelEncounterStateController& encounter) {
        encounter.veskelController = board;
        encounter.SetParts({scenery, playerPoint, spawnPoint});
      });
}

}  // namespace Quorvel::Tamberlo::Content
