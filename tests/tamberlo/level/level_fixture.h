/*
 * Gives tests of the level controller one ordered text record in which state changes, analytics
 * and stage starts interleave, so order across them can be checked by comparing strings. The
 * fixture's constructor wires the whole level under an inactive root and activates it last; a test
 * then adds characters with Fighter and hands over stages with Play. The journal is a global
 * shared with the states and the analytics service, so it is cleared around each test.
 */
#pragma once
// The level host on a small scene made in code: its clock and pool, a stage machine whose states write to a
// journal, a coin popup template, and bare fighters that only take part in the host's bookkeeping.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/analytics.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/time/time_controller.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/board/ball.h"
#include "tamberlo/game_fixture.h"
#include "tamberlo/level/level_controller.h"

namespace TamberloTesting {

// Every line the tests look at, in the order it happened.
inline std::vector<std::string> gJournal;

// The journal line carries the object's name, so the names given in the LevelTest constructor are
// what tests match, as in "enter Chest".
class JournalState : public Quorvel::Ossikern::StateControllerBase {
 public:
  void Enter(Quorvel::Ossikern::IStateMachine&) override { gJournal.push_back("enter " + Object()->Name()); }
  void Exit(Quorvel::Ossikern::IStateMachine&) override { gJournal.push_back("exit " + Object()->Name()); }
  void UpdateState(Quorvel::Ossikern::IStateMachine&) override {}
};

class LevelTest : public GameTest {
 protected:
  using Stage = LevelSettings::StageTypes;
  static constexpr int kPinLayer = 11;

  LevelTest() {
    gJournal.clear();
    Engine::Analytics::SetService(std::make_unique<LineAnalytics>(&gJournal));
    Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
    popupTemplate = Engine::SceneObject::Create("Popup");
    // Hidden and kept outside popups, so ShownPopups does not count the template itself.
    popupTemplate->SetActive(false);
    popups = static_cast<Engine::RectTransform*>(
        Engine::SceneObject::Create<Engine::RectTransform>("Popups")->GetTransform());

    Engine::SceneObject* root = Engine::SceneObject::Create("Level");
    // Inactive until the clock, pool, states and journal listener are set, so that the activation
    // at the end finds them all in place.
    root->SetActive(false);
    level = root->AddComponent<LevelController>();
    auto* clock = root->AddComponent<Quorvel::Ossikern::TimeController>();
    auto* pool = Engine::SceneObject::Create("Pool", root->GetTransform())
                     ->AddComponent<Quorvel::Ossikern::PoolManager>();
    level->SetClockAndPool(clock, pool);
    level->coinPopupTemplate = popupTemplate;
    level->coinPopupContainer = popups;
    Engine::SceneObject* machine = Engine::SceneObject::Create("Stages", root->GetTransform());
    level->stateMachine = machine->AddComponentWith<Quorvel::Ossikern::StateMachineController>(
        [](Quorvel::Ossikern::StateMachineController& m) { m.autostart = false; });
    auto state = [machine](const char* name) {
      return Engine::SceneObject::Create(name, machine->GetTransform())->AddComponent<JournalState>();
    };
    level->encounterState = state("Encounter");
    level->restState = state("Rest");
    level->chestState = state("Chest");
    level->spinningWheelState = state("Wheel");
    level->levelCompletedState = state("Completed");
    level->levelFailedState = state("Failed");
    level->OnStageStarted += Engine::Delegate<>::Bind([] { gJournal.push_back("stage started"); });
    root->SetActive(true);
  }
  // Runs before the base fixture is destroyed, so lines written during that teardown stay until
  // the next LevelTest constructor clears them.
  ~LevelTest() override { gJournal.clear(); }

  // Stage i gets types[i], and the types are in before the level receives the asset. The asset is
  // returned so that a test can change it further.
  std::shared_ptr<LevelAsset> Play(std::vector<Stage> types) {
    auto asset = Level("meadow", static_cast<int>(types.size()));
    for (size_t i = 0; i < types.size(); ++i) asset->levelSettings.stages[i].stageType = types[i];
    level->SetAsset(asset);
    return asset;
  }

  // A fighter with a body and nothing to fight with: it stands idle and takes part in the bookkeeping.
  CharacterController* Fighter(const char* name, bool hero, Engine::Vector2 at = {}) {
    Engine::SceneObject* root = Engine::SceneObject::Create(name);
    root->SetActive(false);
    root->GetTransform()->SetPosition({at.x, at.y, 0});
    auto* c = root->AddComponent<CharacterController>();
    c->rb = root->AddComponent<Engine::Rigidbody2D>();
    c->stateMachine = root->AddComponent<Quorvel::Ossikern::StateMachineController>();
    c->sortingGroup = root->AddComponent<Engine::SortingGroup>();
    c->baseStats.maxHealth = 100;
    c->isPlayer = hero;
    c->height = 2;
    root->SetActive(true);
    // Set after activation, so the character wakes before the level knows it as the hero. A second
    // hero replaces the first.
    if (hero) level->playerHero = c;
    return c;
  }

  int ShownPopups() const {
    int n = 0;
    // Adds true as 1; popups that are hidden but remain in the container are left out.
    for (int i = 0; i < popups->ChildCount(); ++i) n += popups->GetChild(i)->Object()->ActiveSelf();
    return n;
  }
  std::string CurrentState() const {
    Engine::Component* c = level->stateMachine->currentState.AsComponent();
    return c ? c->Object()->Name() : "none";
  }

  LevelController* level = nullptr;
  Engine::SceneObject* popupTemplate = nullptr;
  Engine::RectTransform* popups = nullptr;
};

}  // namespace TamberloTesting
