#pragma once
// A host without stages or fighter bookkeeping: a clock, a pool and a hero for scenes that need a level.
#include "engine/core/with_refs.h"
#include "tamberlo/level/level_controller_base.h"

namespace Quorvel::Tamberlo {

struct EmptyLevelControllerRefs {
  Engine::Ref<CharacterController> player;
  Engine::Ref<Ossikern::TimeController> timeController;  // added on the own object when not set
};

class EmptyLevelController : public Engine::WithRefs<LevelControllerBase, EmptyLevelControllerRefs> {
 public:
  CharacterController* PlayerHero() const override { return player.Get(); }
  Ossikern::TimeController* TimeController() const override { return timeController.Get(); }
  std::shared_ptr<const LevelAsset> Asset() const override { return _asset; }
  void SetAsset(std::shared_ptr<const LevelAsset> asset) override { _asset = std::move(asset); }
  // Ends at its first step.
  Engine::Routine StartLevel() override;

 protected:
  void OnCreate() override;

 private:
  std::shared_ptr<const LevelAsset> _asset;
};

}  // namespace Quorvel::Tamberlo
