/*
 * Runs the charm beside a hero on a minimal level and checks its attack countdown, its shots, the
 * buff and healing it gives the hero, and its icon, shake and punch. MakeCharm equips an asset and
 * builds the node. The tests then act through the host, by entering a stage or invoking the
 * playerReady and playerRest hooks, and step the clock. The last tests take the host or the whole
 * scene away and check that the charm lets go of its hooks without logging errors.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/charm/charm_controller.h"
#include "tamberlo/fighter_fixture.h"
#include "tamberlo/level/data/level_asset.h"
#include "tamberlo/progress/game_data.h"

namespace {

using namespace TamberloTesting;
using Quorvel::Tamberlo::Charm::CharmAsset;
using Quorvel::Tamberlo::Charm::CharmController;
using Stage = LevelSettings::StageTypes;

class CharmTest : public FighterTest {
 protected:
  CharmTest() {
    data->MakeInstance();
    RegisterShot("charm_shot", true);
    auto level = std::make_shared<LevelAsset>();
    // The order gives EnterStage its indexes: 0 is the rest stage, 1 the encounter.
    for (Stage type : {Stage::Rest, Stage::Encounter}) level->levelSettings.stages.push_back({type, {}, {}});
    host->SetAsset(level);
    host->SetAllCharacters(LevelControllerBase::Characters(8));
  }

  // Equal bounds make the pause between shots exactly 2 s by default, so tests can count on it.
  std::shared_ptr<CharmAsset> Shooter(float rateMin = 2, float rateMax = 2) {
    auto c = std::make_shared<CharmAsset>();
    c->id = "ember";
    c->attack = true;
    c->attackRate = {rateMin, rateMax};
    c->projectileTemplate = {"charm_shot"};
    return c;
  }

  // The charm node as the level scene holds it: an anchor to shake, a body to punch, the icon's sprite.
  CharmController* MakeCharm(std::shared_ptr<const CharmAsset> equipped) {
    // The charm is equipped before the node is switched on, because enabling is when the charm
    // takes its icon and hooks. Passing null stands for no charm.
    GameData::SetActiveCharm(std::move(equipped));
    Engine::SceneObject* root = Engine::SceneObject::Create("Charm");
    // Kept off until the anchor, body and sprite are wired up, so that enabling never sees them
    // empty.
    root->SetActive(false);
    root->GetTransform()->SetPosition({-1, 2, 0});
    Engine::SceneObject* anchor = Engine::SceneObject::Create("Anchor", root->GetTransform());
    Engine::SceneObject* body = Engine::SceneObject::Create("Body", anchor->GetTransform());
    auto* charm = root->AddComponent<CharmController>();
    charm->anchor = anchor->GetTransform();
    charm->body = body->GetTransform();
    charm->sprite = body->AddComponent<Engine::SpriteRenderer>();
    root->SetActive(true);
    return charm;
  }

  // Puts a fighter on the host's list of characters, which MakeHero and MakeMonster do not do
  // themselves.
  CharacterController* AddFighter(CharacterController* c) {
    host->AllCharacters().Add(c);
    return c;
  }

  void EnterStage(int index) {
    // The index is set first so that subscribers of the stage start find the new stage in place.
    host->SetCurrentStageIndex(index);
    host->StageStarted();
  }

  int Errors() {
    int n = 0;
    for (const Engine::LogLine& line : h.Log().Lines()) n += line.level == Engine::LogLevel::Error;
    return n;
  }

  static int Shots() { return static_cast<int>(Engine::FindObjectsOfType<Projectile>().size()); }

  std::shared_ptr<GameData> data = std::make_shared<GameData>();
};

TEST_F(CharmTest, CountdownRunsOnTheLevelClockDuringEncountersOnly) {
  struct Row {
    const char* name;
    bool attack;
    int stage;
    float timeScale;
    float expected;  // after one level second
  };
  const Row rows[] = {
      {"rest stage: stands still and draws nothing", true, 0, 1, 0},
      {"encounter at time scale 0", true, 1, 0, 2},
      {"encounter", true, 1, 1, 1},
      {"encounter at half speed", true, 1, 0.5f, 1.5f},
      {"a charm that does not attack", false, 1, 1, 0},
  };
  // One hero serves all rows; only the charm is made anew for each.
  MakeHero({0, 0});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::shared_ptr<CharmAsset> asset = Shooter();
    asset->attack = row.attack;
    CharmController* charm = MakeCharm(asset);
    host->SetTimeScale(row.timeScale);
    EnterStage(row.stage);
    h.StepSeconds(1);
    // The countdown starts at 2 and loses the time scale for each second stepped: 2 - 1 = 1 at
    // full speed, 2 - 0.5 = 1.5 at half speed, and 2 when the clock stands still.
    EXPECT_NEAR(charm->TimeToNextAttack(), row.expected, 0.03f);
    EXPECT_EQ(Shots(), 0);
    Engine::Destroy(charm->Object());
    h.Step();
  }
}

TEST_F(CharmTest, ShootsHomingAtALivingMonsterOnceOneIsThereThenEveryPause) {
  CharacterController* hero = MakeHero({-20, 0});  // out of its own reach
  CharacterController* dead = AddFighter(MakeMonster({3, 0}));
  dead->SetHealth(0);
  CharmController* charm = MakeCharm(Shooter());
  EnterStage(1);
  // Longer than the 2 s pause, so the countdown has run out with only a dead monster on the list.
  h.StepSeconds(2.5f);
  EXPECT_EQ(Shots(), 0) << "no living monster: no shot";
  EXPECT_LT(charm->TimeToNextAttack(), 0) << "the run-out countdown waits for a target";

  CharacterController* monster = AddFighter(MakeMonster({4, 0}));
  h.Step();
  std::vector<Projectile*> shots = Engine::FindObjectsOfType<Projectile>();
  ASSERT_EQ(shots.size(), 1u) << "fires in the first frame a monster lives";
  EXPECT_EQ(shots[0]->hitData.source.Get(), hero);
  // With the default damage of 10 this is 8, which leaves the monster at 92 further down.
  EXPECT_FLOAT_EQ(shots[0]->hitData.damage, hero->Damage() * 0.8f);
  EXPECT_TRUE(shots[0]->isHoming);
  EXPECT_EQ(shots[0]->homingSettings.target.Get(), monster->GetTransform());
  // The new pause is counted from the shot; the time overrun while waiting for a target is not
  // taken off it.
  EXPECT_FLOAT_EQ(charm->TimeToNextAttack(), 2);
  EXPECT_NE(charm->body->LocalScale(), (Engine::Vector3{1, 1, 1})) << "the body punches";

  h.StepSeconds(1.5f);
  EXPECT_FLOAT_EQ(monster->Health(), 92) << "the shot reaches the monster only";
  EXPECT_FLOAT_EQ(hero->Health(), 100);
  h.StepSeconds(0.6f);
  // The first shot has landed by now. 1.5 + 0.6 = 2.1 s have passed since it was fired, so the one
  // counted here is the second.
  EXPECT_EQ(Shots(), 1) << "the next shot after 2 level seconds";
}

TEST_F(CharmTest, EveryLevelsHeroGetsTheBuffAsAuthoredAndTheAssetStaysUntouched) {
  auto pins = std::make_shared<SlotItemAsset>();
  pins->buffStats.duration = 2;
  pins->buffStats.addCoinsOnPinHit = 2;
  std::shared_ptr<CharmAsset> asset = Shooter();
  asset->attack = false;
  asset->playerStatsMultiplier.maxHealth = 0.1f;
  asset->applyBuff = true;
  asset->playerBuff = std::make_shared<CharacterController::BuffInfo>(pins);
  // Three stacks of 2 s make the buff last 6 s in all.
  asset->playerBuff->SetNumStacks(3);

  // The second pass uses the same asset, so anything the first level had used up or changed in it
  // would show here.
  for (int level = 1; level <= 2; ++level) {
    SCOPED_TRACE(level);
    h.Log().Clear();
    CharacterController* hero = MakeHero({0, 0});
    hero->SetHealth(40);
    CharmController* charm = MakeCharm(asset);
    // The routine runs up to its first wait within this call, which is why the log line is there
    // before any step.
    Engine::RoutineHandle ready = Engine::StartRoutine(host->playerReady->Invoke());
    EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Charm -> Player Ready"), 1);
    h.StepSeconds(0.4f);
    EXPECT_TRUE(hero->buffs.empty()) << "waits half a second";
    h.StepSeconds(0.2f);
    EXPECT_FALSE(ready.IsRunning());
    EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Charm -> Player Ready | Completed"), 1);
    EXPECT_FLOAT_EQ(hero->MaxHealth(), 110);
    // The order matters: the maximum first grows to 100 * 1.1 = 110, then the hero is healed from
    // 40. Healing first would stop at 100.
    EXPECT_FLOAT_EQ(hero->Health(), 110) << "healed to the maximum reached with the multiplier";
    ASSERT_EQ(hero->buffs.size(), 1u);
    EXPECT_NE(hero->buffs[0], asset->playerBuff) << "a copy of its own";
    EXPECT_EQ(hero->buffs[0]->NumStacks(), 3);
    EXPECT_LT(hero->buffs[0]->currentDuration, 0.2f);
    EXPECT_EQ(hero->totalBuffStats.addCoinsOnPinHit, 2);

    // The buff came at about 0.5 s and lasts 6 s, so it is over at 6.5 s; the steps add up to 6.8
    // s.
    h.StepSeconds(6.2f);
    EXPECT_TRUE(hero->buffs.empty()) << "three stacks of 2 s ran out";
    EXPECT_EQ(asset->playerBuff->NumStacks(), 3);
    EXPECT_EQ(asset->playerBuff->currentDuration, 0);
    // The copy is what gets bound to a hero. Binding the asset's own buff would tie it to a hero
    // destroyed with its level.
    EXPECT_EQ(asset->playerBuff->character.Get(), nullptr);

    // The next level: a new scene's charm and hero.
    Engine::Destroy(charm->Object());
    Engine::Destroy(hero->Object());
    h.Step();
  }
}

TEST_F(CharmTest, RestHealsByTheCharmsShareOfTheMaximum) {
  struct Row {
    float percentage;
    float expected;  // from 50 of 100
  };
  MakeHero({0, 0});
  // A quarter of the maximum lifts 50 to 75 and a share of 0 changes nothing. 0.8 would give 130
  // and is capped at the maximum of 100.
  for (const Row& row : {Row{0.25f, 75}, Row{0, 50}, Row{0.8f, 100}}) {
    SCOPED_TRACE(row.percentage);
    h.Log().Clear();
    std::shared_ptr<CharmAsset> asset = Shooter();
    asset->playerRestHealPercentage = row.percentage;
    CharmController* charm = MakeCharm(asset);
    host->PlayerHero()->SetHealth(50);
    Engine::StartRoutine(host->playerRest->Invoke());
    EXPECT_FLOAT_EQ(host->PlayerHero()->Health(), row.expected) << "within the first step";
    EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Charm -> Player Rest"), 1);
    EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Charm -> Player Rest | Completed"), 1);
    Engine::Destroy(charm->Object());
    h.Step();
  }
}

TEST_F(CharmTest, WithoutAnEquippedCharmTheNodeStaysOffAndSubscribesNothing) {
  CharmController* charm = MakeCharm(nullptr);
  // MakeCharm switched the node on, so the charm must have switched it off again itself.
  EXPECT_FALSE(charm->Object()->ActiveSelf());
  EXPECT_EQ(host->playerReady->SubscriberCount(), 0);
  EXPECT_EQ(host->playerRest->SubscriberCount(), 0);
  EXPECT_EQ(host->OnStageStarted.Count(), 0);
}

TEST_F(CharmTest, EnableShowsTheIconSubscribesAndShakesTheAnchorBackToRest) {
  std::shared_ptr<CharmAsset> asset = Shooter();
  asset->icon = {"charm_icon"};
  // Registered before the charm is made, since the icon is looked up while it is being enabled.
  TemplateRegistry::RegisterSprite("charm_icon", [] { return std::make_shared<Engine::Sprite>(); });
  CharmController* charm = MakeCharm(asset);
  EXPECT_EQ(charm->sprite->sprite, asset->icon.Get());
  EXPECT_EQ(host->playerReady->SubscriberCount(), 1);
  EXPECT_EQ(host->playerRest->SubscriberCount(), 1);
  EXPECT_EQ(host->OnStageStarted.Count(), 1);
  h.StepSeconds(0.3f);
  const float z = charm->anchor->LocalRotation().EulerAngles().z;
  // A tilt to the other side reads as just under 360 degrees, so this asks for more than half a
  // degree either way.
  EXPECT_TRUE(z > 0.5f && z < 359.5f) << z;
  // The anchor is tilted at this moment. A shake that took its starting pose as the rest pose
  // would leave it crooked for good.
  charm->Shake();  // the board settling while the first shake runs
  h.StepSeconds(2.1f);
  EXPECT_EQ(charm->anchor->LocalRotation(), Engine::Quaternion::Identity()) << "back at rest, not tilted";
}

TEST_F(CharmTest, PunchesInQuickSuccessionEndAtTheBodysRestSize) {
  CharmController* charm = MakeCharm(Shooter());
  charm->Punch();
  h.StepSeconds(0.1f);
  // Comes while the first punch still has the body scaled, so a punch that returned to the size it
  // found would leave the body at a wrong size.
  charm->Punch();
  h.StepSeconds(0.4f);
  EXPECT_EQ(charm->body->LocalScale(), (Engine::Vector3{1, 1, 1}));
}

TEST_F(CharmTest, DisableAfterTheHostIsGoneLeavesTheHooksClean) {
  CharmController* charm = MakeCharm(Shooter());
  // Holds the hook itself, so that its subscriber count can still be read once the host is
  // destroyed.
  std::shared_ptr<Quorvel::Ossikern::SubscribableItem> ready = host->playerReady;
  Engine::Destroy(host->Object());
  h.Step();
  ASSERT_EQ(LevelControllerBase::Current(), nullptr);
  // Disabling has to unsubscribe with no current level to ask, as the check above makes sure.
  charm->Object()->SetActive(false);
  EXPECT_EQ(ready->SubscriberCount(), 0);
  EXPECT_EQ(Errors(), 0);
}

TEST_F(CharmTest, UnloadingTheLevelSceneTearsTheCharmDownQuietly) {
  Engine::Scene* level = Engine::Scenes::CreateEmpty("Level");
  // Made active first, so that the host and the charm created below belong to this scene and go
  // down with it.
  Engine::Scenes::SetActive(level);
  auto* levelHost = Engine::SceneObject::Create("LevelHost")->AddComponent<EmptyLevelController>();
  // The fixture's host makes way, leaving levelHost as the only one the charm can attach to.
  // `host` must not be used after this.
  Engine::Destroy(host->Object());
  h.Step();
  MakeCharm(Shooter());
  std::shared_ptr<Quorvel::Ossikern::SubscribableItem> ready = levelHost->playerReady;
  ASSERT_EQ(ready->SubscriberCount(), 1);
  Engine::SceneOperationPtr unload = Engine::Scenes::UnloadAsync(level);
  h.Step(3);
  EXPECT_TRUE(unload->IsDone());
  EXPECT_EQ(ready->SubscriberCount(), 0);
  EXPECT_EQ(Errors(), 0);
}

}  // namespace
