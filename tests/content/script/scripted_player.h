#pragma once
// A scripted player for whole-game tests: boots the content set, steps the harness and plays as a finger
// would, through the screen.
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "content/content_fixture.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "harness/harness.h"
#include "ossikern/state/state_controller_base.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/level_controller.h"

namespace Testing {

using ::ContentDataFolder;

class ScriptedPlayer {
 public:
  // How far above the screen's bottom edge a thumb presses (pixels), with room to spare for its width.
  static constexpr float kThumbAboveBottom = 120;

  explicit ScriptedPlayer(Harness& h) : _h(h) {}

  static Quorvel::Tamberlo::GameManager* Manager() { return Quorvel::Tamberlo::GameManager::Instance(); }
  static Quorvel::Tamberlo::LevelController* Level();
  static bool Shown(const Engine::Component* c) { return c && c->Object()->ActiveInHierarchy(); }
  static bool IsCurrent(const Engine::Ref<Quorvel::Ossikern::StateControllerBase>& state);
  static Engine::RectTransform* Find(const Engine::Component* root, std::string_view name);

  bool StepUntil(const std::function<bool()>& done, float seconds = 10);
  // Overlay canvases measure in screen pixels, so a widget's position is where the finger goes.
  void Press(const Engine::Component* widget);
  // A press and release on the middle of a widget's rectangle. A missing widget throws: the test or bench
  // that asked for it fails there.
  void Click(const Engine::Component* widget);
  // One move of the player, if one is due: an offer dragged onto a slot, the chest opened and its rewards
  // taken, a rest choice, or a ball dropped whenever a drop is ready or the run's coins buy one.
  void Play(bool dropBalls);

  nlohmann::json PlayerFile() const;

 private:
  Harness& _h;
  size_t _placed = 0;
};

}  // namespace Testing
