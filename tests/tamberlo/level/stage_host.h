#pragma once
// Level hosts made in code for the tests of the stages and of the item choice.
#include <vector>

#include "engine/core/object.h"
#include "ossikern/state/state_machine_controller.h"
#include "tamberlo/level/choice/select_item_controller.h"
#include "tamberlo/level/empty_level_controller.h"

namespace TamberloTesting {

// It leaves the stage on Next as the real host does, and counts the advances and the light changes.
class StageHost : public Quorvel::Tamberlo::EmptyLevelController {
 public:
  void Next() override {
    EmptyLevelController::Next();
    ++nexts;
    if (auto* m = machine.Get()) m->SetState(nullptr);
  }
  void SetNight(bool night) override { nights.push_back(night); }

  Engine::Ref<Quorvel::Ossikern::StateMachineController> machine;
  int nexts = 0;
  std::vector<bool> nights;
};

// The minimal host with the item choice it exposes.
class ChoiceHost : public Quorvel::Tamberlo::EmptyLevelController {
 public:
  Engine::Ref<Quorvel::Tamberlo::SelectItemController> choice;
  Quorvel::Tamberlo::SelectItemController* SelectItemController() const override { return choice.Get(); }
};

}  // namespace TamberloTesting
