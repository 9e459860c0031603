/*
 * Plays encounter stages through on a simulated level: the hero's walk-in, the timed wave, the
 * drop tutorial and the ways the stage is won or lost. The fixture puts a recording host, a state
 * machine with Encounter, Next and Failed states, and a board with a clickable button into one
 * scene. A test fills the wave with Spawns, calls Play to enter the encounter and step until it is
 * ready, then steps further and reads what the host recorded. The wave lives in the level asset,
 * so it has to be written before the encounter runs.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/overlay/mask_overlay.h"
#include "tamberlo/board/drop_ball_button.h"
#include "tamberlo/board/veskel_controller.h"
#include "tamberlo/fighter_fixture.h"
#include "tamberlo/level/stages/level_encounter_state_controller.h"
#include "tamberlo/progress/game_data.h"

namespace {

using namespace TamberloTesting;
namespace Ossikern = Quorvel::Ossikern;
using Engine::Vector2;

class PlainState : public Ossikern::StateController {
 public:
  Ossikern::IState* State() const override { return &_state; }

 private:
  // Mutable because State() is const yet hands out a pointer through which the state can be
  // changed.
  mutable Ossikern::StateBase _state;
};

// A host with the bookkeeping the encounter leans on, as the level's host keeps it: it registers fighters
// first, fails the level at the hero's death, makes the monsters and counts the stage advances.
class StageHost : public EmptyLevelController {
 public:
  // The register gets its 32 places before a fighter can enable and be added to it.
  StageHost() { SetAllCharacters(Characters(32)); }

  Engine::Ref<Ossikern::StateMachineController> machine;
  Engine::Ref<Ossikern::StateControllerBase> nextState;
  Engine::Ref<Ossikern::StateControllerBase> failedState;
  std::function<CharacterController*(Vector2)> makeMonster;
  std::vector<std::string> spawned;  // template ids in spawn order
  int nexts = 0;

  // The machine changes state inside this call, so a test can read the new state right after the
  // kill that caused it. The count rises even without a machine.
  void Next() override {
    LevelControllerBase::Next();
    ++nexts;
    if (machine) machine->SetState(nextState.Get());
  }
  // The id is recorded before the monster is made, so spawned stays complete even when makeMonster
  // is empty and the caller gets null.
  CharacterController* SpawnEnemy(const TemplateRef<CharacterController>& t, Vector2 at, float) override {
    spawned.push_back(t.id);
    return makeMonster ? makeMonster(at) : nullptr;
  }

 protected:
  void OnEnable() override {
    LevelControllerBase::OnEnable();
    // The host is enabled before the fixture builds the encounter, so these handlers are
    // subscribed first.
    CharacterController::OnEnabled += {this, &StageHost::Enabled};
    CharacterController::OnDisabled += {this, &StageHost::Disabled};
    CharacterController::OnDeath += {this, &StageHost::Death};
  }
  void OnDisable() override {
    // The events belong to the CharacterController class and not to one level, so each
    // subscription made in OnEnable has to be taken back here or it would outlast this host.
    CharacterController::OnEnabled -= {this, &StageHost::Enabled};
    CharacterController::OnDisabled -= {this, &StageHost::Disabled};
    CharacterController::OnDeath -= {this, &StageHost::Death};
  }

 private:
  void Enabled(CharacterController* c) { AllCharacters().Add(c); }
  void Disabled(CharacterController* c) { AllCharacters().Remove(c); }
  void Death(CharacterController* c) {
    // The check against failedState keeps a repeated hero death from entering the failed state
    // again.
    if (c == PlayerHero() && machine && machine->currentState.Get() != failedState.Get())
      machine->SetState(failedState.Get());
  }
};

class EncounterTest : public FighterTest {
 protected:
  EncounterTest() {
    // Our own host in place of the fixture's plain one.
    host->Object()->SetActive(false);
    // Switched off beforehand, so the old host is out of action while the new one is created,
    // whenever the destruction itself is carried out.
    Engine::Destroy(host->Object());
    stage = Engine::SceneObject::Create("StageHost")->AddComponent<StageHost>();
    // The inherited pointer moves to the new host too; otherwise fixture code that goes through it
    // would reach the destroyed one.
    host = stage;
    data->MakeInstance();
    // The walk-in ends this far ahead of the hero's start: from x 0 to x 1.
    settings->defaultStageTransitionWidth = 1;
    level->levelSettings.stages.resize(2);
    level->levelSettings.stages[0].stageType = LevelSettings::StageTypes::Encounter;
    // A monster with 100 base health comes out with 100 + 0.5 * 100 = 150, the value the wave test
    // reads.
    level->levelSettings.enemyMultiplier = 0.5f;
    stage->SetAsset(level);

    Engine::SceneObject* machineObject = Engine::SceneObject::Create("Stages");
    // Kept inactive until the children, the board and the host's references are all in place, so
    // that nothing below it is enabled half built.
    machineObject->SetActive(false);
    // Without autostart the machine waits for Play to enter the encounter, which leaves the test
    // time to write its wave.
    auto* machine = machineObject->AddComponentWith<Ossikern::StateMachineController>(
        [](Ossikern::StateMachineController& m) { m.autostart = false; });
    auto child = [machineObject](const char* name) {
      return Engine::SceneObject::Create(name, machineObject->GetTransform());
    };
    Engine::SceneObject* encounterObject = child("Encounter");
    Engine::Transform* scenery =
        Engine::SceneObject::Create("Stage", encounterObject->GetTransform())->GetTransform();
    Engine::Transform* playerPoint = Engine::SceneObject::Create("PlayerPoint", scenery)->GetTransform();
    Engine::Transform* spawnPoint = Engine::SceneObject::Create("SpawnPoint", scenery)->GetTransform();
    // PlayerPoint stays at the scenery's origin, so the two points are 6 units apart.
    spawnPoint->SetLocalPosition({6, 0, 0});
    encounter = encounterObject->AddComponentWith<LevelEncounterStateController>(
        [&](LevelEncounterStateController& e) {
          e.veskelController = MakeBoard();
          e.SetParts({scenery, playerPoint, spawnPoint});
        });
    stage->nextState = child("Next")->AddComponent<PlainState>();
    stage->failedState = child("Failed")->AddComponent<PlainState>();
    stage->machine = machine;
    machineObject->SetActive(true);

    FighterOptions walker;
    // At 4 units a second a step of 0.02 s covers 0.08. Twelve steps reach 0.96 and a thirteenth
    // would reach 1.04, so the walk to x 1 cannot end on a whole step.
    walker.maxMoveSpeed = 4;
    hero = MakeHero({0, 0}, walker);
    stage->makeMonster = [this](Vector2 at) { return MakeMonster(at); };
  }

  // The board with only its drop button, on an overlay canvas with the tutorial's mask.
  VeskelController* MakeBoard() {
    auto* canvas = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponentWith<Engine::CanvasScaler>([](Engine::CanvasScaler& s) {
      s.referenceResolution = {1080, 1920};
    });
    auto* helper = canvas->AddComponent<Ossikern::CanvasHelper>();
    auto* button = Engine::SceneObject::Create<Engine::RectTransform>("Drop", canvas->GetTransform());
    // The image is what a click can hit; without a raycast target PressDrop would go through the
    // button.
    button->AddComponentWith<Engine::Image>([](Engine::Image& i) { i.raycastTarget = true; });
    auto* drop = button->AddComponent<DropBallButton>();
    drop->LayoutRect()->sizeDelta = {200, 200};  // the screen's centre: 440..640 x 860..1060
    auto* overlay = Engine::SceneObject::Create<Engine::RectTransform>("Overlay", canvas->GetTransform());
    auto* hole = Engine::SceneObject::Create<Engine::RectTransform>("Hole", overlay->GetTransform());
    mask = Engine::SceneObject::Create("Mask", canvas->GetTransform())
               ->AddComponentWith<Ossikern::MaskOverlay>([&](Ossikern::MaskOverlay& m) {
                 m.canvasHelper = helper;
                 m.maskOverlay = overlay;
                 // The cast holds because Hole was created with a RectTransform as its transform.
                 m.mask = static_cast<Engine::RectTransform*>(hole->GetTransform());
               });
    Engine::SceneObject* boardObject = Engine::SceneObject::Create("Board");
    boardObject->SetActive(false);
    board = boardObject->AddComponentWith<VeskelController>([drop](VeskelController& b) {
      b.dropButton = drop;
      b.maxDrops = 3;
    });
    boardObject->SetActive(true);
    return board;
  }

  // Replaces the whole wave and keeps the given order without sorting by time, so a test can queue
  // a later spawn ahead of an earlier one.
  void Spawns(std::initializer_list<std::pair<float, const char*>> spawns) {
    auto& wave = level->levelSettings.stages[0].encounter.wave.spawns;
    wave.clear();
    for (auto [time, id] : spawns) wave.push_back({time, {id}});
  }
  // Enters the encounter and steps until it is playable: the walk-in and the board's poses.
  void Play() {
    stage->machine->SetState(encounter);
    // The bound turns a walk-in that never finishes into a failed assert instead of an endless
    // loop.
    for (int i = 0; i < 1000 && !encounter->Ready(); ++i) h.Step();
    // A fatal assert leaves only this function, so the calling test still runs on after a failure
    // here.
    ASSERT_TRUE(encounter->Ready());
  }
  bool IsCurrent(const Ossikern::StateControllerBase* s) const {
    return stage->machine->currentState.Get() == static_cast<const Ossikern::IState*>(s);
  }
  // Returns a copy, so a caller can kill monsters while looping even if that changes the register.
  // A dead monster is still listed as long as it stays registered.
  std::vector<CharacterController*> Monsters() const {
    std::vector<CharacterController*> out;
    for (const auto& c : stage->AllCharacters().AsSpan())
      if (c && !c->isPlayer) out.push_back(c.Get());
    return out;
  }
  // The centre of the 1080 x 1920 canvas, in the middle of the button's 200 x 200 area.
  void PressDrop() { h.Click({540, 960}); }

  std::shared_ptr<GameData> data = std::make_shared<GameData>();
  std::shared_ptr<LevelAsset> level = std::make_shared<LevelAsset>();
  StageHost* stage = nullptr;
  LevelEncounterStateController* encounter = nullptr;
  VeskelController* board = nullptr;
  Ossikern::MaskOverlay* mask = nullptr;
  CharacterController* hero = nullptr;
};

TEST_F(EncounterTest, TheHeroWalksInAndTheBoardOpensWithADrop) {
  Spawns({{0, "goblin"}});
  // Starting from no drops, the one counted below can only come from the encounter's opening.
  board->SetNumDrops(0);
  Play();
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Encounter start"), 1);
  EXPECT_TRUE(board->PlayerCanDrop());
  EXPECT_EQ(board->NumDrops(), 1);
  EXPECT_TRUE(stage->spawned.empty()) << "the first update after becoming playable spawns";
  // Steps of 0.08: the walk asks for one more inside the arrival distance, which must not be taken.
  h.Step(3);
  EXPECT_NEAR(hero->GetTransform()->Position().x, 1, 1e-5f)
      << "on the stage's point, a transition width ahead";
  EXPECT_NEAR(hero->rb->Position().x, 1, 1e-5f);
}

TEST_F(EncounterTest, TheWaveClockSpawnsOnePerFrameInQueueOrderAndTimeZeroEvenWhileStopped) {
  // d is due before c but queued behind it, which shows that only the head of the queue is looked
  // at.
  Spawns({{0, "a"}, {0, "b"}, {1, "c"}, {0.5f, "d"}});
  Play();
  stage->SetTimeScale(0);
  h.Step();
  EXPECT_EQ(stage->spawned, (std::vector<std::string>{"a"}));
  h.Step();
  EXPECT_EQ(stage->spawned, (std::vector<std::string>{"a", "b"}));
  // Fifty steps are a full second, long enough for both c and d had the clock been running.
  h.Step(50);
  EXPECT_EQ(stage->spawned.size(), 2u) << "the clock stands still at time scale 0";
  EXPECT_EQ(encounter->waveTime, 0);

  stage->SetTimeScale(1);
  for (int i = 0; i < 100 && stage->spawned.size() < 3; ++i) {
    h.Step();
    // The comparison adds 0 or 1: two spawns are allowed before wave time 1, three from then on.
    EXPECT_LE(stage->spawned.size(), 2u + (encounter->waveTime >= 1)) << "d waits behind c";
  }
  ASSERT_EQ(stage->spawned.size(), 3u);
  // d has been overdue since 0.5, so it comes out on the very next frame after c.
  h.Step();
  EXPECT_EQ(stage->spawned, (std::vector<std::string>{"a", "b", "c", "d"}));
  ASSERT_EQ(Monsters().size(), 4u);
  for (CharacterController* m : Monsters()) {
    EXPECT_FLOAT_EQ(m->MaxHealth(), 150) << "the level's multiplier adds half the base stats";
    EXPECT_FLOAT_EQ(m->Health(), 150);
  }
}

TEST_F(EncounterTest, TheDropTutorialStopsTheLevelUntilADropIsPressedOnce) {
  // b is due long after the test ends, so the wave stays open and the encounter cannot be won
  // meanwhile.
  Spawns({{0, "a"}, {100, "b"}});
  Play();
  h.StepSeconds(1.9f);
  EXPECT_FALSE(mask->maskOverlay->ActiveSelf());
  h.StepSeconds(0.3f);
  EXPECT_TRUE(mask->maskOverlay->ActiveSelf()) << "2 s of wave time without a press";
  EXPECT_EQ(stage->TimeScale(), 0);
  const float waited = encounter->waveTime;
  h.StepSeconds(1);
  EXPECT_EQ(encounter->waveTime, waited) << "the wave clock waits for the press";
  PressDrop();
  EXPECT_EQ(encounter->NumPressed(), 1);
  EXPECT_FALSE(mask->maskOverlay->ActiveSelf());
  EXPECT_EQ(stage->TimeScale(), 1);
  EXPECT_TRUE(GameData::DidShowDropTutorial());

  // Shown once: the next encounter goes on without it.
  stage->machine->SetState(stage->nextState.Get());
  Play();
  h.StepSeconds(3);
  EXPECT_FALSE(mask->maskOverlay->ActiveSelf());
  EXPECT_EQ(stage->TimeScale(), 1);
}

TEST_F(EncounterTest, AnEarlyPressKeepsTheTutorialAwayForThisEncounterOnly) {
  Spawns({{0, "a"}, {100, "b"}});
  Play();
  // Ten steps are 0.2 s, well short of the 2 s after which the mask would appear.
  h.Step(10);
  PressDrop();
  h.StepSeconds(3);
  EXPECT_FALSE(mask->maskOverlay->ActiveSelf());
  EXPECT_FALSE(GameData::DidShowDropTutorial());

  stage->machine->SetState(stage->nextState.Get());
  Play();
  h.StepSeconds(2.2f);
  EXPECT_TRUE(mask->maskOverlay->ActiveSelf()) << "back in a later encounter";
}

TEST_F(EncounterTest, TheLastMonsterDeathWinsOnceEverySpawnIsOut) {
  Spawns({{0, "a"}, {0, "b"}});
  Play();
  h.Step();
  ASSERT_EQ(Monsters().size(), 1u);
  Monsters()[0]->SetHealth(0);
  EXPECT_EQ(stage->nexts, 0) << "a spawn is still queued";
  h.Step(2);
  ASSERT_EQ(Monsters().size(), 2u);
  // The first monster is dead but still registered; skipping it avoids setting its health to 0 a
  // second time.
  for (CharacterController* m : Monsters())
    if (m->Health() > 0) m->SetHealth(0);
  EXPECT_EQ(stage->nexts, 1);
  EXPECT_TRUE(IsCurrent(stage->nextState.Get()));
}

TEST_F(EncounterTest, AHeroDeathWithEverySpawnOutAndNoMonsterLivingFailsTheLevelAndNeverWinsIt) {
  Spawns({{0, "a"}});
  Play();
  h.Step();
  ASSERT_EQ(Monsters().size(), 1u);
  // Its health ran out without a death being raised yet: every spawn is out and no monster lives.
  Monsters()[0]->currentStats.health = 0;
  // This death arrives while the conditions for a victory are met as well, so the outcome depends
  // on the failed state being entered first.
  hero->SetHealth(0);
  EXPECT_EQ(stage->nexts, 0) << "no victory after the failed state was entered";
  EXPECT_TRUE(IsCurrent(stage->failedState.Get()));
}

TEST_F(EncounterTest, AnEncounterEndsWhenItsLastMonsterLeavesWithoutDyingOrItsWaveIsEmpty) {
  Spawns({{0, "a"}});
  Play();
  h.Step();
  ASSERT_EQ(Monsters().size(), 1u);
  // Left behind the hero: removed without a death.
  Engine::Destroy(Monsters()[0]->Object());
  // The destroyed monster goes with this step, and the encounter has to notice it without a death
  // event.
  h.Step();
  EXPECT_EQ(stage->nexts, 1);
  EXPECT_TRUE(IsCurrent(stage->nextState.Get()));

  Spawns({});
  stage->machine->SetState(encounter);
  Play();
  h.Step();
  EXPECT_EQ(stage->nexts, 2) << "an empty wave is won once it is playable";
}

}  // namespace
