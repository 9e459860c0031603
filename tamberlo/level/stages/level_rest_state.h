#pragma once
// The rest stop: night falls, the hero walks to the camp and the player picks one of two bonuses, a heal
// by a share of maximum health or a larger maximum health; then the rest hook runs, the hero walks on and
// the level advances.
#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "ossikern/state/state_controller_base.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

struct LevelRestStateRefs {
  Engine::Ref<Engine::SceneObject> mainView;  // the choice panel, holding both buttons
  Engine::Ref<Ossikern::UiElement> button1;   // heal
  Engine::Ref<Ossikern::UiElement> button2;   // maximum health
  Engine::Ref<Engine::Text> textBtn1;
  Engine::Ref<Engine::Text> textBtn2;
};

// Scene wiring: the camp's scenery root, where the hero rests and the rig that frames the rest.
struct LevelRestStateParts {
  Engine::Ref<Engine::Transform> mainTransforms;
  Engine::Ref<Engine::Transform> playerPoint;
  Engine::Ref<Engine::CameraRig> cam;
};

class LevelRestState
    : public Engine::WithParts<Engine::WithRefs<Ossikern::StateControllerBase, LevelRestStateRefs>,
                               LevelRestStateParts> {
 public:
  static constexpr float kWalkOutDistance = 15;  // past the rest point along x

  float healPercentage = 0;       // of maximum health; 0.3 heals 30 %
  float maxHealthMultiplier = 0;  // of the hero's base maximum health, added to its maximum

  static LevelControllerBase* Level() { return LevelControllerBase::Current(); }

  void Enter(Ossikern::IStateMachine& stateMachine) override;
  void UpdateState(Ossikern::IStateMachine&) override {}
  void Exit(Ossikern::IStateMachine& stateMachine) override;

  // Handler of every widget's press: only the two choices count.
  void OnUiPress(Ossikern::UiElement* source);
  Engine::Routine InitRoutine();
  Engine::Routine MoveOut();

 private:
  void SetCamOn(bool on) const;

  Engine::RoutineHandle _walkIn;
};

}  // namespace Quorvel::Tamberlo
