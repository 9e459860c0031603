/*
 * Checks a fighter from all sides: how its stats are composed, how hits, dodges, criticals and
 * life steal work out, how buffs and freezes age, how it walks and searches for enemies, and what
 * it does without a level host or with an incomplete template. Fighters are built by hand on an
 * inactive object and then activated, so that their parts are in place when they start. Behaviour
 * states are replaced by ones that merely count, except for the real freeze state. Most results
 * are read from the fighter after stepping frames, or counted through the static events, which
 * report every fighter in the scene. Tests of chance seed the generator and replay the same draws
 * to know the outcome in advance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/physics.h"
#include "engine/render/animation.h"
#include "engine/render/hit_flash.h"
#include "engine/tween/tween.h"
#include "harness/expect.h"
#include "harness/harness.h"
#include "ossikern/state/state_controller.h"
#include "ossikern/state/state_machine_controller.h"
#include "ossikern/time/time_controller_manager.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/board/tokens/vampire_item_controller.h"
#include "tamberlo/board/veskel_slot_item.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/character/states/freeze_state.h"
#include "tamberlo/level/empty_level_controller.h"
#include "tamberlo/progress/game_data.h"

using namespace Quorvel::Tamberlo;
using Engine::LogLevel;
using Quorvel::Ossikern::CharacterStats;

namespace {

// Used both as the layer of built fighters and in the mask they search with. The two must agree
// for the enemy searches to find anyone.
constexpr int kFighterLayer = 8;

// A state that only counts its entries, so the fighter's own rules are seen without any behaviour on top.
class PlainState : public Quorvel::Ossikern::StateController {
 public:
  int entered = 0;
  Quorvel::Ossikern::IState* State() const override { return &_state; }
  void Enter(Quorvel::Ossikern::IStateMachine& machine) override {
    ++entered;
    StateController::Enter(machine);
  }

 private:
  // Mutable because State() is const and yet hands out a pointer through which the state can be
  // changed.
  mutable Quorvel::Ossikern::StateBase _state;
};

// Names the one part that Build leaves out, for the tests of incomplete templates.
enum class Piece { None, StateMachine, IdleState, AttackClip, Body };

struct FighterSpec {
  std::string name = "Fighter";
  bool isPlayer = false;
  Engine::Vector2 at;
  // Reads back as a maximum health of 100, a damage of 10 and an attack speed of 1, with no armor,
  // defense, dodge or critical chance. The expected numbers below start from these.
  CharacterStats stats{100, 10, 0, 0, 0, 0, 0, 0, 0, 1};
  Piece missing = Piece::None;
};

class CharacterControllerTest : public ::testing::Test {
 protected:
  // The frame length is a parameter so that a derived fixture can run the same fighters on slower
  // frames.
  explicit CharacterControllerTest(float delta = 0.02f) : h(delta) {
    settings->characterCheckLayerMask = 1 << kFighterLayer;
    GameSettings::SetInstance(settings);
    // Present in every test, with or without a host, so a fighter that stands still without one
    // does so for lack of the host alone.
    Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
  }

  EmptyLevelController* MakeHost() {
    host = Engine::SceneObject::Create("Host")->AddComponent<EmptyLevelController>();
    return host;
  }

  // Builds the fighter inactive under `root`, which the caller activates.
  static CharacterController* Build(Engine::SceneObject& root, const FighterSpec& s) {
    root.SetName(s.name);
    root.SetLayer(kFighterLayer);
    root.GetTransform()->SetPosition({s.at.x, s.at.y, 0});
    // Added while the object is inactive, so that the fields below can be filled before the
    // fighter is enabled and checks its parts.
    auto* c = root.AddComponent<CharacterController>();
    if (s.missing != Piece::Body) {
      auto* body = root.AddComponent<Engine::Rigidbody2D>();
      // Kinematic, so gravity and contacts do not move the fighter and its position comes from its
      // own walking and pushes.
      body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
      c->rb = body;
    }
    root.AddComponent<Engine::BoxCollider2D>()->SetSize({0.8f, 1.4f});
    auto* animation = root.AddComponent<Engine::Animation>();
    c->SetParts({animation});
    c->idleClip = std::make_shared<Engine::AnimationClip>("idle", 1, true);
    c->moveClip = std::make_shared<Engine::AnimationClip>("walk", 0.5f, true);
    c->attackClip = std::make_shared<Engine::AnimationClip>("attack", 1, false);
    c->deathClip = std::make_shared<Engine::AnimationClip>("death", 1, false);
    // All four clips stay assigned to the fighter. For a missing attack clip it is just not given
    // to the animation player, which is the mismatch the fighter has to notice.
    for (const auto& clip : {c->idleClip, c->moveClip, c->attackClip, c->deathClip})
      if (s.missing != Piece::AttackClip || clip != c->attackClip) animation->AddClip(clip);
    c->highlightEffect = root.AddComponent<Engine::HitFlash>();
    c->isPlayer = s.isPlayer;
    c->baseStats = s.stats;
    c->height = 1.4f;
    auto* states = Engine::SceneObject::Create("States", root.GetTransform());
    auto state = [&](const char* name) {
      return Engine::SceneObject::Create(name, states->GetTransform())->AddComponent<PlainState>();
    };
    if (s.missing != Piece::IdleState) c->idleState = state("Idle");
    c->combatState = state("Combat");
    c->deathState = state("Death");
    c->freezeState =
        Engine::SceneObject::Create("Freeze", states->GetTransform())->AddComponent<Character::FreezeState>();
    // Left null when it is the missing piece, while the states themselves still exist.
    if (s.missing != Piece::StateMachine)
      c->stateMachine = states->AddComponent<Quorvel::Ossikern::StateMachineController>();
    return c;
  }

  // Holds the object inactive during Build and activates it last. Built on an active object, the
  // fighter would start with half its parts unset.
  CharacterController* Make(const FighterSpec& s) {
    Engine::SceneObject* root = Engine::SceneObject::Create(s.name);
    root->SetActive(false);
    CharacterController* c = Build(*root, s);
    root->SetActive(true);
    return c;
  }
  CharacterController* MakeMonster(Engine::Vector2 at, std::string name = "Monster") {
    FighterSpec s;
    s.name = std::move(name);
    s.at = at;
    return Make(s);
  }
  // A monster walking 4 units a second.
  CharacterController* MakeWalker(Engine::Vector2 at = {}) {
    CharacterController* c = MakeMonster(at);
    c->maxMoveSpeed = 4;
    return c;
  }
  // Footsteps of the fighter's own.
  static Quorvel::Ossikern::SoundController* GiveFootsteps(CharacterController* c) {
    c->runSound = Engine::SceneObject::Create("Steps", c->GetTransform())
                      ->AddComponent<Quorvel::Ossikern::SoundController>();
    return c->runSound.Get();
  }
  CharacterController* MakeHero(Engine::Vector2 at = {}) {
    FighterSpec s;
    s.name = "Hero";
    s.isPlayer = true;
    s.at = at;
    // The hero becomes the host's player after activation, and just when a host was made first.
    // Without one it stays a mere preview.
    CharacterController* c = Make(s);
    if (host) host->player = c;
    return c;
  }

  // Leaves out source and velocity, so such a hit steals no life and pushes nobody.
  static CharacterController::HitData HitOf(float damage, bool critical = false) {
    CharacterController::HitData hit;
    hit.damage = damage;
    hit.isCritical = critical;
    return hit;
  }
  static std::shared_ptr<SlotItemAsset> BuffAsset(const CharacterController::BuffStats& stats) {
    auto asset = std::make_shared<SlotItemAsset>();
    asset->buffStats = stats;
    return asset;
  }
  static bool IsPlaying(CharacterController* c, const std::shared_ptr<Engine::AnimationClip>& clip) {
    // The player has no state for a clip it was never given, hence the null check before asking
    // whether it plays.
    Engine::AnimationState* s = c->AnimationPlayer()->State(clip->name);
    return s && s->IsPlaying();
  }

  // Declared before the other members, so it is constructed first, ahead of the objects that the
  // constructor's body creates, and destroyed last.
  Testing::Harness h;
  std::shared_ptr<GameSettings> settings = std::make_shared<GameSettings>();
  EmptyLevelController* host = nullptr;
};

// ---- stats ----

TEST_F(CharacterControllerTest, StatCompositionTable) {
  MakeHost();
  struct Row {
    const char* what;
    // Takes the fighter through the change a row is about. Rows get a fresh fighter, so no change
    // carries over to the next.
    std::function<void(CharacterController&)> change;
    float maxHealth, damage, health, armor;
  };
  CharacterStats damage5;
  damage5.damage = 5;
  CharacterStats half;
  // As a modifier this would add half a point. As a multiplier it adds half of the base: damage 10
  // + 5 and maximum health 100 + 50.
  half.damage = 0.5f;
  half.maxHealth = 0.5f;
  CharacterStats healthAndArmor;
  healthAndArmor.health = 10;
  healthAndArmor.armor = 3;
  const Row rows[] = {
      {"level 2 grows the maximum by 10% per level, health kept", [](auto& c) { c.SetLevel(2); }, 120, 12,
       100, 0},
      {"flat modifier", [&](auto& c) { c.AddStatsModifier(damage5); }, 100, 15, 100, 0},
      {"modifier added and taken off",
       [&](auto& c) { c.AddStatsModifier(damage5), c.RemoveStatsModifier(damage5); }, 100, 10, 100, 0},
      {"multiplier scales the base", [&](auto& c) { c.AddStatsMultiplier(half); }, 150, 15, 100, 0},
      {"multiplier added and taken off",
       [&](auto& c) { c.AddStatsMultiplier(half), c.RemoveStatsMultiplier(half); }, 100, 10, 100, 0},
      {"a float multiplier adds base times it to the modifiers", [](auto& c) { c.AddStatsMultiplier(0.5f); },
       150, 15, 100, 0},
      // The stated quirk: the health and armor fields of modifiers come back at every recomputation.
      {"health and armor of a modifier are added again by each recomputation",
       [&](auto& c) {
         c.SetHealth(50);
         // Adding recomputes once and UpdateStats a second time, so health goes 50, 60, 70 and
         // armor 0, 3, 6.
         c.AddStatsModifier(healthAndArmor);
         c.UpdateStats();
       },
       100, 10, 70, 6},
      {"and so are those of base times the multipliers",
       [&](auto& c) {
         // Writing the base alone does not touch current armor. The two recomputations that follow
         // add base 2 times multiplier 1 each, which makes 4.
         c.baseStats.armor = 2;
         c.AddStatsMultiplier(CharacterStats{0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
         c.UpdateStats();
       },
       100, 10, 100, 2 + 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CharacterController* c = MakeMonster({0, 0});
    row.change(*c);
    EXPECT_FLOAT_EQ(c->MaxHealth(), row.maxHealth);
    EXPECT_FLOAT_EQ(c->Damage(), row.damage);
    EXPECT_FLOAT_EQ(c->Health(), row.health);
    EXPECT_FLOAT_EQ(c->Armor(), row.armor);
    // No row gets attack speed above the base's 1, not even those with a multiplier.
    EXPECT_FLOAT_EQ(c->currentStats.attackSpeed, 1) << "always the base's";
    Engine::Destroy(c->Object());
  }
}

TEST_F(CharacterControllerTest, OnlyARecomputationThatChangesSomethingLogsAndRaises) {
  MakeHost();
  CharacterController* c = MakeMonster({0, 0});
  int raised = 0;
  CharacterController::OnStatsChanged +=
      Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++raised; });
  // Creation may have logged its own stats update, so the log is emptied before counting.
  h.Log().Clear();
  c->UpdateStats();
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Stats updated"), 0);
  // Level 1 raises maximum health to 110 and damage to 11, which is a change and so gives one
  // event and one log line.
  c->SetLevel(1);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Stats updated"), 1);
}

TEST_F(CharacterControllerTest, HealthAndArmorWritesClampAndAlwaysRaise) {
  MakeHost();
  CharacterController* c = MakeMonster({0, 0});
  int health = 0, armor = 0, deaths = 0;
  CharacterController::OnHealthChanged +=
      Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++health; });
  CharacterController::OnArmorChanged +=
      Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++armor; });
  CharacterController::OnDeath += Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++deaths; });
  // Clamped to the maximum of 100. Writing 100 again right after changes nothing, yet counts as
  // the second event.
  c->SetHealth(500);
  EXPECT_FLOAT_EQ(c->Health(), 100);
  c->SetHealth(100);
  EXPECT_EQ(health, 2) << "the same value still raises";
  c->SetArmor(-3);
  EXPECT_FLOAT_EQ(c->Armor(), 0);
  EXPECT_EQ(armor, 1);
  // A write that reaches 0 kills at once: the death state, the event and the log line are all
  // there without a frame passing.
  c->SetHealth(-5);
  EXPECT_FLOAT_EQ(c->Health(), 0);
  EXPECT_TRUE(c->IsDead());
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(c->stateMachine->currentState.AsComponent(), c->deathState.Get());
  EXPECT_EQ(h.Log().Count(LogLevel::Info, "Character Death: Monster"), 1);
  // A direct call on a fighter already dead must not raise OnDeath again, since listeners would
  // count the same fighter twice.
  c->Death();
  EXPECT_EQ(deaths, 1) << "dies once";
}

TEST_F(CharacterControllerTest, HeroStatsComeFromTheTemplateAtTheHerosLevel) {
  // Gives the template its own base stats, 200 and 20, so the results cannot be mistaken for the
  // default 100 and 10.
  TemplateRegistry::Register("knight", [](Engine::SceneObject& root) {
    FighterSpec s;
    s.stats.maxHealth = 200;
    s.stats.damage = 20;
    Build(root, s);
  });
  auto hero = std::make_shared<HeroAsset>();
  hero->heroTemplate = {"knight"};
  GameData::HeroData data{hero, true, 3};
  const CharacterStats stats = data.Stats();
  // Level 3 adds three times 10% of the base: 200 x 1.3 = 260, and 20 x 1.3 = 26 for damage. Level
  // 0 gives the base as it is.
  EXPECT_FLOAT_EQ(stats.maxHealth, 260);
  EXPECT_FLOAT_EQ(stats.damage, 26);
  EXPECT_FLOAT_EQ(GameData::HeroData::GetCharacterStats(hero, 0).maxHealth, 200);
  // No hero asset gives stats of zero instead of a failure.
  EXPECT_FLOAT_EQ(GameData::HeroData::GetCharacterStats(nullptr, 3).maxHealth, 0);
}

// ---- hits ----

TEST_F(CharacterControllerTest, HitTableArmorFirstThenDefenseThenHealth) {
  MakeHost();
  // In the rows, x is the damage, times 1.5 if critical, less armor and defense, and health loses
  // x if it is positive. Armor pays for the damage before defense is counted: 12 armor against
  // damage 10 keeps 2, with a defense of 0 or of 2.
  struct Row {
    float armor, defense, damage;
    bool critical;
    float armorAfter, healthAfter;
  };
  const Row rows[] = {
      {5, 2, 10, false, 0, 97},                                // x = 3, loss min(3, 5)
      {5, 2, 10, true, 0, 92},                                 // 15: x = 8, loss min(8, 10)
      {12, 0, 10, false, 2, 100},                              // x = -2: armor takes all
      {12, 2, 10, false, 2, 100},                              // x = -4
      {0, 0, 10, false, 0, 90},   {0, 20, 10, false, 0, 100},  // defense above the damage
      {0, 3, 10, true, 0, 88},                                 // 15 - 3
  };
  int healthWrites = 0;
  CharacterController::OnHealthChanged +=
      Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++healthWrites; });
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.armor << " armor, " << row.defense << " defense, " << row.damage
                                    << (row.critical ? " critical" : ""));
    CharacterController* c = MakeMonster({0, 0});
    c->baseStats.defense = row.defense;
    c->UpdateStats();
    // Armor is set after UpdateStats, so the row's value is what the hit meets.
    c->SetArmor(row.armor);
    // Zeroed here so that events from creating and preparing the fighter do not count.
    healthWrites = 0;
    h.Log().Clear();
    c->Hit(HitOf(row.damage, row.critical));
    EXPECT_FLOAT_EQ(c->Armor(), row.armorAfter);
    EXPECT_FLOAT_EQ(c->Health(), row.healthAfter);
    // Listeners hear of each hit that lands, even when armor or defense took all of it.
    EXPECT_EQ(healthWrites, 1) << "raised even without a loss";
    EXPECT_EQ(h.Log().Count(LogLevel::Info, "Critical Hit"), row.critical ? 1 : 0);
    Engine::Destroy(c->Object());
  }
}

// The outcomes of the rising roll for the draws that `seed` gives: the chance starts at 0, grows by the stat
// after a failure and starts again from the stat after a success. `skip` marks turns that take no draw.
std::vector<bool> RisingRolls(std::uint32_t seed, int turns, float stat,
                              const std::function<bool(int)>& skip) {
  // Works through the draws in advance and seeds again before returning, so the fighter meets the
  // very same ones. Call it last before the rolls, as a draw in between would shift all that
  // follow.
  Engine::Random::InitState(seed);
  std::vector<bool> outcomes;
  float chance = 0;
  for (int i = 0; i < turns; ++i) {
    // A skipped turn takes no draw and leaves the chance as it was, so the turn after it carries
    // on from there.
    if (skip(i)) {
      outcomes.push_back(false);
      continue;
    }
    // The comparison is strict, so a chance of 0 fails even on a draw of 0, and the first roll
    // cannot succeed.
    const bool success = Engine::Random::Range(0.0f, 1.0f) < chance;
    outcomes.push_back(success);
    // With a stat of 0.3 the chances run 0, 0.3, 0.6, 0.9. After a success the next is 0.3, not 0.
    chance = success ? stat : chance + stat;
  }
  Engine::Random::InitState(seed);
  return outcomes;
}

TEST_F(CharacterControllerTest, DodgeChanceRisesByTheStatAndStartsAgainAfterADodge) {
  MakeHost();
  // Every third hit is critical: never dodged, and it leaves the chance alone (no draw is taken for it).
  auto critical = [](int i) { return i % 3 == 2; };
  int landed = 0;
  CharacterController::OnHit +=
      Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
          [&](auto*, const auto&) { ++landed; });
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    CharacterController* c = MakeMonster({0, 0});
    // The higher maximum keeps the fighter alive through 16 hits. Raising it does not raise
    // current health, so SetHealth has to follow UpdateStats.
    c->baseStats.maxHealth = 1000;
    c->baseStats.dodge = 0.3f;
    c->UpdateStats();
    c->SetHealth(1000);
    const std::vector<bool> expected = RisingRolls(seed, 16, 0.3f, critical);
    for (int i = 0; i < 16; ++i) {
      const int before = landed;
      const float health = c->Health();
      c->Hit(HitOf(1, critical(i)));
      // A landed hit raises OnHit and a dodged one does not, so an unchanged counter means a
      // dodge.
      const bool dodged = landed == before;
      EXPECT_EQ(dodged, expected[i]) << "hit " << i;
      if (dodged) {
        EXPECT_FLOAT_EQ(c->Health(), health) << "a dodged hit changes nothing";
      }
    }
    Engine::Destroy(c->Object());
  }
}

TEST_F(CharacterControllerTest, CriticalChanceRisesTheSameWay) {
  MakeHost();
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    CharacterController* c = MakeMonster({0, 0});
    c->baseStats.critical = 0.25f;
    c->UpdateStats();
    // No turn is skipped: each call to GetCritical takes one draw. With 0.25 the chances run 0,
    // 0.25, 0.5, 0.75 until a success.
    const std::vector<bool> expected = RisingRolls(seed, 12, 0.25f, [](int) { return false; });
    for (int i = 0; i < 12; ++i) EXPECT_EQ(c->GetCritical(), expected[i]) << "roll " << i;
    Engine::Destroy(c->Object());
  }
}

TEST_F(CharacterControllerTest, TheFifthPlainHitIsCertainlyDodgedWithDodgePointThree) {
  MakeHost();
  CharacterController* c = MakeMonster({0, 0});
  c->baseStats.dodge = 0.3f;
  c->baseStats.maxHealth = 1000;
  c->UpdateStats();
  c->SetHealth(1000);
  // Chances 0, 0.3, 0.6, 0.9, 1.2: whatever the draws, one of the first five is dodged.
  int landed = 0;
  CharacterController::OnHit +=
      Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
          [&](auto*, const auto&) { ++landed; });
  for (int i = 0; i < 5; ++i) c->Hit(HitOf(1));
  EXPECT_LE(landed, 4);
  // The first hit meets a chance of 0, so that one lands whatever the draw.
  EXPECT_GE(landed, 1);
}

TEST_F(CharacterControllerTest, LifeStealSendsTheShareOfTheDamageBeforeTheCriticalFactor) {
  MakeHost();
  TemplateRegistry::Register("vampire",
                             [](Engine::SceneObject& root) { root.AddComponent<VampireItemController>(); });
  // The token that carries stolen health is looked up through the settings, so the template needs
  // registering under the same id.
  settings->vampireItemTemplate = {"vampire"};
  CharacterController* hero = MakeHero({-2, 0});
  CharacterController::BuffStats steal;
  // Long enough for the buff to stay listed while the token is on its way.
  steal.duration = 100;
  steal.lifeStealPercentage = 0.5f;
  hero->AddBuff(std::make_shared<CharacterController::BuffInfo>(BuffAsset(steal)));
  // Half health leaves room for the 5 points to show.
  hero->SetHealth(50);
  CharacterController* monster = MakeMonster({0, 0});

  CharacterController::HitData hit = HitOf(10, true);
  hit.source = hero;
  monster->Hit(hit);
  auto tokens = Engine::FindObjectsOfType<VampireItemController>();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_FLOAT_EQ(tokens[0]->health, 5) << "10 x 0.5, not 15 x 0.5";
  // The token flies to the source of the hit. The health arrives with it, not at the moment of the
  // hit.
  EXPECT_EQ(tokens[0]->target.Get(), hero);
  h.StepSeconds(1);
  EXPECT_FLOAT_EQ(hero->Health(), 55) << "the token heals the attacker on arrival";

  // The first token went when it arrived, so an empty list also shows that this hit sent none.
  monster->Hit(HitOf(10, true));  // a strike without a source
  EXPECT_TRUE(Engine::FindObjectsOfType<VampireItemController>().empty());
}

TEST_F(CharacterControllerTest, NothingHealsADeadFighter) {
  MakeHost();
  CharacterController::BuffStats heal;
  // With no duration set the buff is instant, so its healing would happen inside AddBuff.
  heal.healPercentage = 0.5f;
  CharacterStats health;
  health.health = 10;
  // Covers the ways in which health can rise: a direct write, a buff and a recomputation of the
  // stats. All have to respect death, or a fighter could stand at positive health in its death
  // state.
  const std::pair<const char*, std::function<void(CharacterController&)>> heals[] = {
      {"a health write", [](CharacterController& c) { c.SetHealth(50); }},
      {"a healing buff", [&](CharacterController& c) { c.AddBuff(BuffAsset(heal)); }},
      {"a modifier's health, added again at each recomputation",
       [&](CharacterController& c) {
         // Adding and updating recompute twice, and each would bring back 10 health on a living
         // fighter.
         c.AddStatsModifier(health);
         c.UpdateStats();
       }},
  };
  for (const auto& [what, apply] : heals) {
    SCOPED_TRACE(what);
    CharacterController* c = MakeMonster({0, 0});
    c->Hit(HitOf(500));
    ASSERT_TRUE(c->IsDead());
    apply(*c);
    EXPECT_EQ(c->Health(), 0);
    EXPECT_TRUE(c->IsDead());
    Engine::Destroy(c->Object());
  }
}

TEST_F(CharacterControllerTest, AKillingHitRaisesInOrderAndNeitherPushesNorSquashes) {
  MakeHost();
  CharacterController* c = MakeMonster({0, 0});
  c->canBePushed = true;
  // Gives the hit some armor to break, so the armor event takes its place in the order. It is set
  // before the listeners are added and so stays out of the list.
  c->SetArmor(2);
  std::vector<std::string> events;
  bool deadStateAtDeath = false;
  CharacterController::OnHit +=
      Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
          [&](auto*, const auto&) { events.push_back("hit"); });
  CharacterController::OnArmorChanged +=
      Engine::Delegate<CharacterController*>::Bind([&](auto*) { events.push_back("armor"); });
  CharacterController::OnHealthChanged +=
      Engine::Delegate<CharacterController*>::Bind([&](auto*) { events.push_back("health"); });
  CharacterController::OnDeath += Engine::Delegate<CharacterController*>::Bind([&](CharacterController* f) {
    events.push_back("death");
    // Read inside the event, because afterwards one could not tell whether the switch came before
    // or after it.
    deadStateAtDeath = f->stateMachine->currentState.AsComponent() == f->deathState.Get();
  });
  CharacterController::HitData hit = HitOf(500);
  hit.velocity = {5, 0, 0};
  // Compared after the hit: a push or a squash would each be a running tween. The velocity and
  // canBePushed would start a push on a survivor.
  const int tweensBefore = Engine::Tweens::ActiveCount();
  c->Hit(hit);
  EXPECT_EQ(events, (std::vector<std::string>{"hit", "armor", "health", "death"}));
  EXPECT_TRUE(deadStateAtDeath) << "OnDeath comes after the switch to the death state";
  EXPECT_EQ(Engine::Tweens::ActiveCount(), tweensBefore) << "no push, no squash";
  // Ten more frames confirm by position and scale that nothing began later.
  h.Step(10);
  Testing::ExpectNear(c->GetTransform()->Position(), {0, 0, 0}, 1e-5f);
  Testing::ExpectNear(c->GetTransform()->LocalScale(), {1, 1, 1}, 1e-5f);

  events.clear();
  c->Hit(hit);
  c->Freeze(2);
  EXPECT_TRUE(events.empty()) << "a dead fighter ignores hits";
  EXPECT_NE(c->stateMachine->currentState.AsComponent(), c->freezeState.Get()) << "and freezes";
}

TEST_F(CharacterControllerTest, TheSquashKeepsTheFightersOwnSizeAndFacing) {
  MakeHost();
  CharacterController* c = MakeMonster({0, 0});
  // A target to the left is shown by a negative x scale, so size and facing share one value that
  // the squash must not lose.
  c->targetLookPosition = {-5, 0};  // faces left
  Engine::Transform* t = c->GetTransform();
  t->SetLocalScale({1.5f, 1.5f, 1});  // the host's random size
  h.Step();
  Testing::ExpectNear(t->LocalScale(), {-1.5f, 1.5f, 1}, 1e-5f);

  // The squash works on y and returns to the size read at its start.
  c->Hit(HitOf(1));
  h.Step(5);
  EXPECT_FLOAT_EQ(t->LocalScale().x, -1.5f) << "facing and width stay through the squash";
  EXPECT_NE(t->LocalScale().y, 1.5f) << "it squashes";
  c->Hit(HitOf(1));  // cut short: starts again from the fighter's own size, not from the wobble
  // Longer than the squash, so the scale should be back at the fighter's own, facing left.
  h.StepSeconds(0.5f);
  Testing::ExpectNear(t->LocalScale(), {-1.5f, 1.5f, 1}, 1e-4f);
}

TEST_F(CharacterControllerTest, AHitWithAVelocityPushesAPushableFighterThatWay) {
  MakeHost();
  CharacterController* c = MakeMonster({0, 0});
  c->canBePushed = true;
  CharacterController::HitData hit = HitOf(1);
  hit.velocity = {-3, 1, 0};
  c->Hit(hit);
  h.StepSeconds(0.2f);
  // Moved 0.2 along x to the side the velocity points to. Its amount does not set the distance: 3
  // here and 15 in the walking test give the same 0.2, and the y part moves nothing checked here.
  EXPECT_NEAR(c->GetTransform()->Position().x, -0.2f, 1e-4f);
  c->canBePushed = false;
  // The same hit again, and the fighter stays at -0.2, because pushing is switched off.
  c->Hit(hit);
  h.StepSeconds(0.2f);
  EXPECT_NEAR(c->GetTransform()->Position().x, -0.2f, 1e-4f);
}

TEST_F(CharacterControllerTest, AWalkingFighterIsPushedTheWholeWayBeforeItWalksOn) {
  MakeHost();
  // Steps of 0.03 a frame, so no run of walking steps adds up to the push by chance.
  struct Case {
    const char* name;
    float walkTo;  // none: it stands
    float after;   // sign of where it goes once pushed, against the spot it was pushed to
  } cases[] = {{"standing", 0, 0}, {"walking against the push", -20, -1}, {"walking with it", 20, 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    CharacterController* c = MakeMonster({0, 0});
    c->canBePushed = true;
    c->maxMoveSpeed = 1.5f;
    if (k.walkTo != 0) c->MoveTo({k.walkTo, 0});
    h.Step(10);
    // Taken after ten frames of walking, so the push starts in the middle of a walk.
    const float from = c->rb->Position().x;
    CharacterController::HitData hit = HitOf(1);
    hit.velocity = {15, 0, 0};
    c->Hit(hit);
    // The least distance from the pushed spot over all frames. A walker stays there for a moment
    // only, so its last position would not show that the push was completed.
    float closest = 1e9f;
    for (int i = 0; i < 15; ++i) {
      h.Step();
      // Walking steps of 0.03 alone would pass at 0.18 and 0.21, missing 0.2 by 0.01, far more
      // than the tolerance below.
      closest = std::min(closest, std::abs(c->rb->Position().x - (from + 0.2f)));
    }
    EXPECT_LT(closest, 1e-4f) << "carried 0.2 back, the walk held while the push lasts";
    const float x = c->rb->Position().x;
    // The push and the walk both move the fighter, and the physics body and the transform must not
    // drift apart over it.
    EXPECT_NEAR(c->GetTransform()->Position().x, x, 1e-5f) << "body and transform agree";
    if (k.after == 0)
      EXPECT_NEAR(x, from + 0.2f, 1e-4f);
    else
      EXPECT_GT((x - (from + 0.2f)) * k.after, 0.1f) << "and walks on from there";
    Engine::Destroy(c->Object());
  }
}

// ---- buffs ----

TEST_F(CharacterControllerTest, TheSameSlotItemsBuffStacksWithoutApplyingAgain) {
  MakeHost();
  CharacterController* hero = MakeHero();
  hero->SetHealth(50);
  CharacterController::BuffStats stats;
  stats.duration = 5;
  stats.healPercentage = 0.1f;
  stats.useStatsModifier = true;
  stats.statsModifier.damage = 4;
  // Two buffs count as the same when they come from the same slot item, so one item serves both
  // here.
  auto* item = Engine::SceneObject::Create("Item")->AddComponent<VeskelSlotItem>();
  item->SetAsset(BuffAsset(stats));
  int changed = 0;
  CharacterController::OnBuffsChanged +=
      Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++changed; });

  auto first = std::make_shared<CharacterController::BuffInfo>(item);
  EXPECT_EQ(first->asset, item->Asset());
  EXPECT_EQ(first->NumStacks(), 1);
  hero->AddBuff(first);
  h.StepSeconds(1);
  // A new BuffInfo of the same item. The listed one gains a stack and this one is dropped.
  hero->AddBuff(std::make_shared<CharacterController::BuffInfo>(item));
  ASSERT_EQ(hero->buffs.size(), 1u);
  EXPECT_EQ(hero->buffs[0], first);
  EXPECT_EQ(first->NumStacks(), 2);
  // Joining a running buff does not set its time back, so the first stack still ends when it would
  // have.
  EXPECT_GT(first->currentDuration, 0.9f) << "the timer keeps running";
  EXPECT_EQ(changed, 1);
  // 10% of 100 once: 50 + 10. A second application would give 70 here and a damage of 18 below.
  EXPECT_FLOAT_EQ(hero->Health(), 60) << "healed once";
  EXPECT_FLOAT_EQ(hero->Damage(), 14) << "modified once";
  EXPECT_EQ(first->character.Get(), hero);
}

TEST_F(CharacterControllerTest, StacksAgeOneAtATimeAndTheLastUndoesTheEffectsOnce) {
  MakeHost();
  CharacterController* hero = MakeHero();
  CharacterController::BuffStats stats;
  stats.duration = 2;
  stats.addProjectilePierce = 1;
  stats.useStatsModifier = true;
  stats.statsModifier.damage = 4;
  auto buff = std::make_shared<CharacterController::BuffInfo>(BuffAsset(stats));
  // Set before adding, so the buff enters the list with two stacks but applies its effects a
  // single time.
  buff->SetNumStacks(2);
  hero->AddBuff(buff);
  EXPECT_FLOAT_EQ(hero->currentStats.pierce, 1);
  EXPECT_FLOAT_EQ(hero->Damage(), 14);

  h.StepSeconds(1.9f);
  EXPECT_EQ(buff->NumStacks(), 2);
  // Now 2.1 s in: the first stack ended at 2 s and the second has run about 0.1 s.
  h.StepSeconds(0.2f);
  EXPECT_EQ(buff->NumStacks(), 1);
  EXPECT_LT(buff->currentDuration, 0.2f) << "the next stack starts from 0";
  ASSERT_EQ(hero->buffs.size(), 1u);

  // Five seconds at a standing level clock would outlast the remaining stack if buffs aged by
  // frame time.
  host->SetTimeScale(0);
  h.StepSeconds(5);
  EXPECT_EQ(hero->buffs.size(), 1u) << "no ageing while the level clock stands";
  host->SetTimeScale(1);

  // Adds to the 0.1 s already run and passes 2 s, so the last stack ends and takes pierce and
  // damage back with it.
  h.StepSeconds(2);
  EXPECT_TRUE(hero->buffs.empty());
  EXPECT_FLOAT_EQ(hero->currentStats.pierce, 0);
  EXPECT_FLOAT_EQ(hero->Damage(), 10) << "undone once, whatever the stacks";
}

TEST_F(CharacterControllerTest, ABuffRemovedMidWalkDoesNotSkipTheOneBehind) {
  MakeHost();
  CharacterController* hero = MakeHero();
  CharacterController::BuffStats shortStats;
  shortStats.duration = 0.5f;
  CharacterController::BuffStats longStats;
  longStats.duration = 10;
  longStats.lifeStealPercentage = 0.25f;
  auto expiring = std::make_shared<CharacterController::BuffInfo>(BuffAsset(shortStats));
  auto lasting = std::make_shared<CharacterController::BuffInfo>(BuffAsset(longStats));
  // The short buff goes in first, so it stands ahead of the lasting one. Removing it moves the
  // other to index 0, and a walk by index could pass over it in that frame.
  hero->AddBuff(expiring);
  hero->AddBuff(lasting);
  EXPECT_FLOAT_EQ(hero->totalBuffStats.lifeStealPercentage, 0.25f);
  float last = 0;
  while (!hero->buffs.empty() && hero->buffs[0] == expiring) {
    // Noted before each step, so after the loop it holds the age from just before the frame in
    // which the first buff went.
    last = lasting->currentDuration;
    h.Step();
  }
  ASSERT_EQ(hero->buffs.size(), 1u);
  // Exactly one frame of age: 0 would mean that it was skipped, and two frames that it was visited
  // twice.
  EXPECT_NEAR(lasting->currentDuration - last, h.Delta(), 1e-5f) << "aged in the frame the first went";
  EXPECT_FLOAT_EQ(hero->totalBuffStats.lifeStealPercentage, 0.25f);
}

TEST_F(CharacterControllerTest, InstantBuffsActOnceAndAreNotListed) {
  MakeHost();
  CharacterController* hero = MakeHero();
  int changed = 0;
  CharacterController::OnBuffsChanged +=
      Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++changed; });
  // The duration is left alone, which makes the buff instant: it acts inside AddBuff and never
  // enters the list.
  CharacterController::BuffStats stats;
  stats.armor = 10;
  stats.addProjectilePierce = 1;
  auto instant = std::make_shared<CharacterController::BuffInfo>(BuffAsset(stats));
  hero->AddBuff(instant);
  EXPECT_FLOAT_EQ(hero->Armor(), 10);
  EXPECT_TRUE(hero->buffs.empty());
  // The event is raised although nothing was added to the list.
  EXPECT_EQ(changed, 1);
  h.StepSeconds(3);
  EXPECT_FLOAT_EQ(hero->currentStats.pierce, 1) << "for the rest of the fighter's life";

  // Removal takes back what can be undone, without looking for the buff in the list first. Armor
  // was handed out once and may be partly spent, so it stays.
  hero->RemoveBuff(instant);  // not listed: its pierce still comes off
  EXPECT_FLOAT_EQ(hero->currentStats.pierce, 0);
  EXPECT_EQ(changed, 2);
  EXPECT_FLOAT_EQ(hero->Armor(), 10) << "armor is not undone";
}

// ---- freezing ----

TEST_F(CharacterControllerTest, FreezingAgainRestartsTheFrozenTime) {
  MakeHost();
  CharacterController* c = MakeMonster({0, 0});
  auto frozen = [c] { return c->stateMachine->currentState.AsComponent() == c->freezeState.Get(); };
  c->Freeze(1);
  EXPECT_TRUE(frozen());
  h.StepSeconds(0.6f);
  // At 0.6 s. The first freeze would end at 1 s, the second lasts until about 1.6 s.
  c->Freeze(1);
  EXPECT_FLOAT_EQ(c->freezeState->duration, 1);
  // Now 1.3 s in, past the end of the first freeze. The last check comes at 1.8 s, after the
  // second.
  h.StepSeconds(0.7f);
  EXPECT_TRUE(frozen()) << "counts from the second freeze";
  h.StepSeconds(0.5f);
  EXPECT_FALSE(frozen());
}

// ---- walking and facing ----

TEST_F(CharacterControllerTest, WalksOnePhysicsStepOfDistancePerFrameUntilWithinATenth) {
  MakeHost();
  CharacterController* c = MakeWalker();
  Quorvel::Ossikern::SoundController* footsteps = GiveFootsteps(c);
  // Footsteps start silent and must be silent again after arrival.
  footsteps->Object()->SetActive(false);
  // The height differs by 3, but walking looks at x alone.
  c->MoveTo({5, 3});
  EXPECT_FLOAT_EQ(c->DeltaToTarget().x, 5);
  std::vector<float> xs;
  // Some frames more than the 62 of the walk, so that overshooting or creeping on after arrival
  // would show.
  for (int frame = 0; frame < 80; ++frame) {
    h.Step();
    xs.push_back(c->rb->Position().x);
  }
  // 0.08 per frame (4 x 0.02) until the remaining distance is 0.1 or less: 62 steps, 0.04 short.
  for (std::size_t i = 1; i < xs.size(); ++i) {
    const float step = xs[i] - xs[i - 1];
    // Compares steps before arrival. From 4.96 on the fighter stands, and its steps are 0.
    if (xs[i - 1] < 4.96f - 1e-3f) {
      EXPECT_NEAR(step, 0.08f, 1e-4f) << "frame " << i;
    }
  }
  EXPECT_NEAR(xs.back(), 4.96f, 1e-3f);
  EXPECT_NEAR(c->rb->Position().y, 0, 1e-5f) << "only x is walked";
  EXPECT_NEAR(c->DeltaToTarget().x, 0.04f, 1e-3f);
  EXPECT_LT(c->DeltaToTarget().x, 0.2f) << "what the stages take as arrived";
  EXPECT_FALSE(IsPlaying(c, c->moveClip));
  EXPECT_FALSE(footsteps->Object()->ActiveSelf());
  EXPECT_GT(c->GetTransform()->LocalScale().x, 0) << "faces right";
}

class CharacterControllerSlowFramesTest : public CharacterControllerTest {
 protected:
  // A frame of 0.04 s holds two physics steps of 0.02 s, which separates walking by frame from
  // walking by physics step.
  CharacterControllerSlowFramesTest() : CharacterControllerTest(0.04f) {}
};

TEST_F(CharacterControllerSlowFramesTest, WalkingTakesOneStepPerFrameHoweverLongTheFrame) {
  MakeHost();
  CharacterController* c = MakeWalker();
  c->MoveTo({5, 0});
  // The first frames are left out of the measure, so it covers a walk already under way.
  h.Step(2);
  const float start = c->rb->Position().x;
  h.Step(10);
  // Ten frames of 0.08 make 0.8. Walking on both physics steps of a frame would make 1.6.
  EXPECT_NEAR(c->rb->Position().x - start, 0.8f, 1e-3f) << "two physics steps a frame, one walking step";
}

TEST_F(CharacterControllerTest, WalkingWithTheClockStoppedStandsButStillWalks) {
  MakeHost();
  CharacterController* c = MakeWalker();
  Quorvel::Ossikern::SoundController* footsteps = GiveFootsteps(c);
  // With the level clock at 0 the distance per frame is 0, but the fighter is still on its way:
  // walk clip, footsteps and facing stay in force.
  host->SetTimeScale(0);
  c->MoveTo({-5, 0});
  h.Step(10);
  EXPECT_NEAR(c->rb->Position().x, 0, 1e-5f);
  EXPECT_TRUE(IsPlaying(c, c->moveClip));
  EXPECT_TRUE(footsteps->Object()->ActiveSelf());
  EXPECT_LT(c->GetTransform()->LocalScale().x, 0) << "faces the target";
  EXPECT_FLOAT_EQ(c->AnimationPlayer()->State("walk")->speed, 0) << "clips follow the level clock";

  // Stopping ends the walk clip but must not turn the fighter back to a default side.
  c->StopMove();
  h.Step();
  EXPECT_LT(c->GetTransform()->LocalScale().x, 0) << "stopping keeps the facing";
  EXPECT_FALSE(IsPlaying(c, c->moveClip));
}

TEST_F(CharacterControllerTest, ATargetStraightAboveIsReachedAtOnce) {
  MakeHost();
  CharacterController* c = MakeWalker({1, 0});
  c->MoveTo({1, 4});
  // The distance along x is 0, already within a tenth, so the 4 units of height never set it
  // walking.
  h.Step(3);
  Testing::ExpectNear(c->rb->Position(), {1, 0}, 1e-5f);
  EXPECT_FALSE(IsPlaying(c, c->moveClip));
}

TEST_F(CharacterControllerTest, MonstersLeftHalfAUnitBehindTheHeroGoWithoutDying) {
  MakeHost();
  CharacterController* hero = MakeHero({0, 0});
  // Exactly half a unit behind still stays, while 0.51 goes. The height of 5 plays no part.
  CharacterController* near = MakeMonster({-0.5f, 5}, "Near");
  CharacterController* behind = MakeMonster({-0.51f, 5}, "Behind");
  int deaths = 0, disabled = 0;
  CharacterController::OnDeath += Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++deaths; });
  CharacterController::OnDisabled += Engine::Delegate<CharacterController*>::Bind([&](auto*) { ++disabled; });
  // References read as empty once their object is destroyed, where the raw pointers would dangle.
  Engine::Ref<CharacterController> nearRef = near, behindRef = behind, heroRef = hero;
  h.Step(2);
  EXPECT_TRUE(nearRef);
  EXPECT_FALSE(behindRef);
  EXPECT_TRUE(heroRef);
  // Leaving the level behind the hero is no kill: OnDisabled is raised, OnDeath is not.
  EXPECT_EQ(deaths, 0);
  EXPECT_EQ(disabled, 1);

  host->player = nullptr;
  // Far behind the hero's spot, yet the rule needs a player in the host to measure from.
  near->GetTransform()->SetPosition({-9, 5, 0});
  h.Step(2);
  EXPECT_TRUE(nearRef) << "no hero, no removal";
}

// ---- enemy search ----

TEST_F(CharacterControllerTest, SearchFindsLivingFightersOfTheOtherSideNearestFirst) {
  MakeHost();
  CharacterController* hero = MakeHero({0, 0});
  host->player = nullptr;  // keeps the monster behind
  hero->checkEnemiesRadius = 0.3f;
  // The sweep reaches 10 units to the right, past the farthest monster at 6.
  hero->checkEnemiesDistance = 10;
  CharacterController* far = MakeMonster({6, 0}, "Far");
  CharacterController* tieA = MakeMonster({3, 0}, "TieA");
  CharacterController* tieB = MakeMonster({3, 0}, "TieB");
  CharacterController* behind = MakeMonster({-3, 0}, "Behind");
  FighterSpec friendSpec;
  friendSpec.name = "Friend";
  friendSpec.isPlayer = true;
  // Nearer than any monster, so a search that ignored sides would pick this one.
  friendSpec.at = {1, 0};
  Make(friendSpec);
  // One frame lets physics take in the new colliders before the first search.
  h.Step();

  EXPECT_EQ(hero->GetBestEnemy(), tieA) << "nearest, and the first listed of a tie";
  // Both tied monsters fall, which leaves the one at 6 as the nearest living.
  tieA->SetHealth(0);
  tieB->SetHealth(0);
  EXPECT_EQ(hero->GetBestEnemy(), far) << "the dead are passed over";
  std::vector<const CharacterController*> enemies;
  // GetEnemies orders by distance and keeps the dead, where GetBestEnemy passes them over. Callers
  // of the list have to check for death themselves.
  for (const auto& e : hero->GetEnemies()) enemies.push_back(e.Get());
  EXPECT_EQ(enemies, (std::vector<const CharacterController*>{tieA, tieB, far}))
      << "dead included, by distance";

  // A negative x scale is how a fighter faces left. The sweep still goes right, so the monster at
  // -3 remains out of reach.
  hero->GetTransform()->SetLocalScale({-1, 1, 1});  // mirroring does not turn the sweep
  EXPECT_EQ(hero->GetBestEnemy(), far);
  far->SetHealth(0);
  EXPECT_EQ(hero->GetBestEnemy(), nullptr);
  EXPECT_FALSE(hero->CanFindEnemy()) << "nor the one behind";
  EXPECT_FALSE(behind->IsDead());
}

TEST_F(CharacterControllerTest, SearchKeepsAtMostSixtyFourResultsInCastOrder) {
  MakeHost();
  CharacterController* hero = MakeHero({0, 0});
  std::vector<CharacterController*> monsters;
  // All stand 0.1 away and overlap the hero, so they all compete for places and tie by distance.
  for (int i = 0; i < 70; ++i) monsters.push_back(MakeMonster({0.1f, 0}, "M" + std::to_string(i)));
  h.Step();
  const auto enemies = hero->GetEnemies();
  // The hero's own collider takes one of the 64 places of the overlap and is left out.
  ASSERT_EQ(enemies.size(), 63u);
  // With equal distances the order of creation has to survive, so a tie is settled the same way in
  // each run.
  for (std::size_t i = 0; i < enemies.size(); ++i) EXPECT_EQ(enemies[i].Get(), monsters[i]) << i;
  EXPECT_EQ(hero->GetBestEnemy(), monsters[0]);
  // Seen from a monster the 69 others are its own side. The hero was created first and therefore
  // has one of the 64 places.
  EXPECT_TRUE(monsters[0]->CanFindEnemy());
  EXPECT_EQ(monsters[0]->GetBestEnemy(), hero) << "never itself nor its own side";
}

// ---- no host, bad templates ----

TEST_F(CharacterControllerTest, WithoutALevelHostAFighterOnlyStandsIdle) {
  // No host is made in this test. The orders below are ones that a fighter in a level would
  // follow.
  CharacterController* preview = MakeHero({0, 0});
  // A monster within reach, so that finding no enemy is due to the absent host.
  MakeMonster({0.2f, 0});
  preview->maxMoveSpeed = 4;
  preview->MoveTo({5, 0});
  preview->Freeze(1);
  h.Step(20);
  EXPECT_TRUE(IsPlaying(preview, preview->idleClip));
  EXPECT_FALSE(IsPlaying(preview, preview->moveClip));
  EXPECT_NEAR(preview->GetTransform()->Position().x, 0, 1e-5f);
  EXPECT_FALSE(preview->CanFindEnemy());
  EXPECT_EQ(preview->stateMachine->currentState.Get(), nullptr) << "no behaviour runs";
  // The body leaves the simulation, so a preview does not take part in contacts.
  EXPECT_FALSE(preview->rb->Simulated());
  EXPECT_FLOAT_EQ(preview->Health(), 100);
}

TEST_F(CharacterControllerTest, ATemplateShortOfAPieceIsReportedOnceAndStandsIdle) {
  MakeHost();
  struct Row {
    Piece missing;
    const char* fault;
  };
  const Row rows[] = {{Piece::StateMachine, "Goblin: stateMachine: expected a state machine"},
                      {Piece::IdleState, "Goblin: idleState: expected a state"},
                      {Piece::AttackClip, "Goblin: attackClip: expected a clip of the animation player"},
                      {Piece::Body, "Goblin: rb: expected a body"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.fault);
    // Registered again under the same id for each row. The builder refers to the loop's row, which
    // is alive for as long as this turn uses the template.
    TemplateRegistry::Register("goblin", [&row](Engine::SceneObject& root) {
      FighterSpec s;
      s.name = "Goblin";
      s.missing = row.missing;
      Build(root, s);
    });
    h.Log().Clear();
    Engine::SceneObject* copy = Engine::Instantiate(*TemplateRegistry::Get("goblin"));
    // The parts are checked when the copy comes to life, so the fault is logged from here on.
    copy->SetActive(true);
    auto* c = copy->GetComponent<CharacterController>();
    c->maxMoveSpeed = 4;
    // Gives it a reason to walk, and the freeze and the hit after it give reasons to change state.
    // None may cause movement or a second report.
    c->MoveTo({-3, 0});
    h.Step(10);
    c->Freeze(1);
    c->Hit(HitOf(1000));
    h.Step(10);
    EXPECT_EQ(h.Log().Count(LogLevel::Error, row.fault), 1);
    // Counts errors of any text, so a follow-up error from the absent piece would show beside the
    // expected one.
    int errors = 0;
    for (const auto& line : h.Log().Lines()) errors += line.level == LogLevel::Error;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(IsPlaying(c, c->idleClip));
    EXPECT_NEAR(c->GetTransform()->Position().x, 0, 1e-5f);
    EXPECT_TRUE(c->IsDead()) << "hits still land";
    // The row without a body has nothing to check here.
    if (c->rb) {
      EXPECT_TRUE(c->rb->Simulated()) << "its body stays, so shots can reach it";
    }
    Engine::Destroy(copy);
    h.Step();
  }
}

TEST_F(CharacterControllerTest, AFighterShortOfAPieceLeavesTheLevelLikeAnyOther) {
  MakeHost();
  MakeHero({5, 0});
  for (Piece missing : {Piece::StateMachine, Piece::IdleState, Piece::AttackClip, Piece::Body}) {
    SCOPED_TRACE(static_cast<int>(missing));
    FighterSpec s;
    s.name = "Goblin";
    s.missing = missing;
    // Ahead of the hero, so the rule for monsters left behind cannot be what removes it.
    s.at = {5.5f, 0};
    Engine::Ref<CharacterController> killed = Make(s);
    s.at = {4.5f, 0};  // exactly 0.5 behind the hero: it stays
    Engine::Ref<CharacterController> behind = Make(s);
    killed->Hit(HitOf(1000));
    // Stops 0.1 s short of the 3 s for which the dead remain. The step of 0.2 s below goes past
    // it.
    h.StepSeconds(2.9f);
    EXPECT_TRUE(killed) << "the dead are removed 3 s after their death";
    EXPECT_TRUE(behind);
    // Moved just now, so the first half of the test has shown that it stays at 0.5 behind, and the
    // second shows that it goes once farther away.
    behind->GetTransform()->SetPosition({0.8f, 0, 0});
    h.StepSeconds(0.2f);
    EXPECT_FALSE(killed);
    EXPECT_FALSE(behind) << "left 4.2 behind the hero";
  }
}

}  // namespace
