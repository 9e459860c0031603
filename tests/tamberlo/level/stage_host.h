#pragma once
// A level host for the stage tests: it leaves the stage on Next as the real host does, and counts the
// advances and the light changes.
#include <vector>

#include "engine/core/object.h"
#include "ossikern/state/state_machine_controller.h"
#include "tamberlo/level/empty_level_controller.h"

namespace TamberloTesting {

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

}  // namespace TamberloTesting
