/*
 * Drives a level controller through its stage advance, coin payments, the hero's death, spawning,
 * health bars, start-up and light fade. Play gives the level its list of stages, and the fixture's
 * states write each enter and exit to gJournal, so the order of events can be compared as a list
 * of strings. Many tests raise the class-wide hit, collision and death events by hand instead of
 * playing out a fight, then compare coins and popups with the values before. The journal is
 * shared, so the tests that compare one action clear it just before.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "level_fixture.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/over_head_ui.h"
#include "tamberlo/board/tokens/item_controller.h"

using namespace TamberloTesting;
using Journal = std::vector<std::string>;

namespace {

// ---- stage advance ----

TEST_F(LevelTest, NextWalksTheStagesInOrderThenEntersTheCompletedStateAndKeepsTheLastIndex) {
  Play({Stage::Encounter, Stage::Rest, Stage::Chest, Stage::SpinningWheel});
  EXPECT_EQ(level->CurrentStageIndex(), -1) << "once enabled, before the first stage";
  // The new stage is announced before the old state is left, so each row names the stage first,
  // then the exit and the enter. The fifth advance finds no stage and only changes state.
  const Journal expected[] = {
      {"stage meadow Stage_0 []", "stage started", "enter Encounter"},
      {"stage meadow Stage_1 []", "stage started", "exit Encounter", "enter Rest"},
      {"stage meadow Stage_2 []", "stage started", "exit Rest", "enter Chest"},
      {"stage meadow Stage_3 []", "stage started", "exit Chest", "enter Wheel"},
      {"exit Wheel", "enter Completed"},
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    gJournal.clear();
    level->Next();
    EXPECT_EQ(gJournal, expected[i]);
    // Indices run 0, 1, 2, 3 and then stay at 3, since completing the level does not move past the
    // last stage.
    EXPECT_EQ(level->CurrentStageIndex(), std::min(i, 3));
  }
  // The fifth call is logged too, although it starts no stage.
  EXPECT_EQ(h.Log().Count(Engine::LogLevel::Info, "Next level state"), 5);
}

TEST_F(LevelTest, NextOnceTheLevelHasEndedChangesNothing) {
  Play({Stage::Encounter});
  for (const char* end : {"Completed", "Failed"}) {
    SCOPED_TRACE(end);
    // The argument true includes states on inactive objects, which a plain search would pass over.
    for (JournalState* s : Engine::FindObjectsOfType<JournalState>(true))
      if (s->Object()->Name() == end) level->stateMachine->SetState(s);
    // Cleared after the end state is entered, so the journal holds only what Next itself causes.
    gJournal.clear();
    level->Next();
    EXPECT_EQ(gJournal, Journal{});
    EXPECT_EQ(CurrentState(), end);
  }
}

TEST_F(LevelTest, NextPutsAwayTheBallsAndItemTokensStillMoving) {
  Play({Stage::Encounter, Stage::Chest});
  Engine::SceneObject* ball = Engine::SceneObject::Create("Ball");
  ball->AddComponent<Ball>();
  Engine::SceneObject* token = Engine::SceneObject::Create("Token");
  token->AddComponent<ItemController>();
  // A plain object as a control: the sweep must pick out balls and tokens, not whatever is in the
  // scene.
  Engine::SceneObject* other = Engine::SceneObject::Create("Other");
  level->Next();
  // The objects are switched off, not destroyed, so the pointers can still be read here.
  EXPECT_FALSE(ball->ActiveSelf());
  EXPECT_FALSE(token->ActiveSelf());
  EXPECT_TRUE(other->ActiveSelf());
}

TEST_F(LevelTest, ANoneStageKeepsThePreviousStateAndAnEmptyLevelIsCompletedAtOnce) {
  Play({Stage::Encounter, Stage::None, Stage::Chest});
  level->Next();
  // The second advance moves the index onto the None stage but enters no state, so Encounter stays
  // current.
  level->Next();
  EXPECT_EQ(level->CurrentStageIndex(), 1);
  EXPECT_EQ(CurrentState(), "Encounter");
  level->Next();
  EXPECT_EQ(CurrentState(), "Chest");

  Play({});
  // The first half left the index at 2, so it is put back by hand. With no stages the next index,
  // 0, is already past the end.
  level->SetCurrentStageIndex(-1);
  level->Next();
  EXPECT_EQ(CurrentState(), "Completed");
  EXPECT_EQ(level->CurrentStageIndex(), -1);
}

// ---- run coins ----

TEST_F(LevelTest, HeroHitsPayTheSettingsCoinsPlusTheHitsOwnAndOnlyTheHerosHitsPay) {
  CharacterController* hero = Fighter("Hero", true);
  CharacterController* monster = Fighter("Monster", false, {3, 0});
  // What is paid is the settings' coins plus the hit's own, the latter counted as at least 0: 3 +
  // 2 = 5, but 3 - 4 still pays 3. The last two rows carry coins and pay nothing because the
  // source is not the hero.
  struct Row {
    const char* name;
    int numCoinsOnHit;
    CharacterController* source;
    CharacterController* target;
    int hitCoins;
    int paid;
  } rows[] = {
      {"hero hit", 3, hero, monster, 0, 3},
      {"hero hit with buff coins", 3, hero, monster, 2, 5},
      {"negative coins count as 0", 3, hero, monster, -4, 3},
      {"nothing to pay", 0, hero, monster, -1, 0},
      {"a monster's hit on the hero", 3, monster, hero, 2, 0},
      {"a strike without source", 3, nullptr, monster, 2, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Settings().numCoinsOnHit = row.numCoinsOnHit;
    // Starting at 100 makes a wrong deduction show as well as a wrong payment.
    level->SetCoins(100);
    const int before = ShownPopups();
    CharacterController::HitData hit;
    hit.source = row.source;
    hit.coins = row.hitCoins;
    CharacterController::OnHit.Invoke(row.target, hit);
    EXPECT_EQ(level->Coins(), 100 + row.paid);
    // A paying hit shows one popup whatever the amount, and a hit that pays nothing shows none.
    EXPECT_EQ(ShownPopups() - before, row.paid >= 1 ? 1 : 0);
  }
}

TEST_F(LevelTest, PinContactsPayWithTheHerosBonusAndShowAPopupEvenOfNothing) {
  CharacterController* hero = Fighter("Hero", true);
  Engine::SceneObject* pin = Engine::SceneObject::Create("Pin");
  // The layer is what marks a pin; the wall never gets it and so pays nothing even with a bonus.
  pin->SetLayer(kPinLayer);
  auto* pinCollider = pin->AddComponent<Engine::CircleCollider2D>();
  Engine::SceneObject* wall = Engine::SceneObject::Create("Wall");
  auto* wallCollider = wall->AddComponent<Engine::BoxCollider2D>();
  // A pin pays 1 plus the bonus, never below 0: 1 + 2 = 3, while 1 - 3 = -2 becomes 0. The popup
  // appears even then, unlike for a hit.
  struct Row {
    const char* name;
    Engine::Collider2D* collider;
    int bonus;
    int paid;
    int popups;
  } rows[] = {
      {"a pin", pinCollider, 0, 1, 1},
      {"a pin with the bonus", pinCollider, 2, 3, 1},
      {"a pin with a bonus below nothing", pinCollider, -3, 0, 1},
      {"not a pin", wallCollider, 2, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Written straight into the totals, so no buff has to be applied to the hero.
    hero->totalBuffStats.addCoinsOnPinHit = row.bonus;
    level->SetCoins(0);
    const int before = ShownPopups();
    Engine::Collision2D contact;
    contact.collider = row.collider;
    // No ball is passed, so the payment has to come from the contact alone.
    Ball::OnCollision.Invoke(nullptr, contact);
    EXPECT_EQ(level->Coins(), row.paid);
    EXPECT_EQ(ShownPopups() - before, row.popups);
  }
}

TEST_F(LevelTest, KillsPayTheSettingsCoinsWhenThereAreAny) {
  Fighter("Hero", true);
  CharacterController* monster = Fighter("Monster", false);
  for (auto [coins, popups] : {std::pair{10, 1}, {0, 0}}) {
    SCOPED_TRACE(coins);
    Settings().numCoinsOnKill = coins;
    level->SetCoins(5);
    const int before = ShownPopups();
    // Raising the event by hand leaves the monster alive, so the same one can serve both rows.
    CharacterController::OnDeath.Invoke(monster);
    EXPECT_EQ(level->Coins(), 5 + coins);
    EXPECT_EQ(ShownPopups() - before, popups);
  }
}

TEST_F(LevelTest, OnceTheRunIsSavedNoHitPinOrKillPaysAnyMore) {
  CharacterController* hero = Fighter("Hero", true);
  CharacterController* monster = Fighter("Monster", false, {3, 0});
  Engine::SceneObject* pin = Engine::SceneObject::Create("Pin");
  pin->SetLayer(kPinLayer);
  Engine::Collision2D contact;
  contact.collider = pin->AddComponent<Engine::CircleCollider2D>();
  Settings().numCoinsOnHit = 3;
  Settings().numCoinsOnKill = 10;
  Play({Stage::Encounter});
  // One run goes through both ends, moving straight from Completed to Failed.
  for (const char* end : {"Completed", "Failed"}) {
    SCOPED_TRACE(end);
    for (JournalState* s : Engine::FindObjectsOfType<JournalState>(true))
      if (s->Object()->Name() == end) level->stateMachine->SetState(s);
    // Set after the end state is entered, so a late payment would show: the hit alone would add 3
    // and the kill 10.
    level->SetCoins(40);
    const int before = ShownPopups();
    CharacterController::HitData hit;
    hit.source = hero;
    CharacterController::OnHit.Invoke(monster, hit);
    Ball::OnCollision.Invoke(nullptr, contact);
    CharacterController::OnDeath.Invoke(monster);
    EXPECT_EQ(level->Coins(), 40);
    EXPECT_EQ(ShownPopups(), before);
  }
}

TEST_F(LevelTest, TheCoinSetterFeedsTheSummonGauge) {
  level->SetCoins(75);
  // One summon costs 30 coins: 75 / 30 = 2.5 fills the gauge twice and a half, giving 2 whole
  // summons, while 29 coins fall one short of the first.
  EXPECT_FLOAT_EQ(level->SummonFill(), 2.5f);
  EXPECT_EQ(level->NumSummonsAvailable(), 2);
  EXPECT_TRUE(level->PlayerCanDropBall());
  level->SetCoins(29);
  EXPECT_FALSE(level->PlayerCanDropBall());
}

// ---- the hero's death ----

TEST_F(LevelTest, TheHerosDeathFailsTheLevelOnceAndChangesNothingAfterAWin) {
  CharacterController* hero = Fighter("Hero", true);
  // The rows share one level and run in order, each forcing the state named in before. Its own
  // enter and exit are cleared away, so journal lists only what the deaths cause.
  struct Row {
    const char* before;
    Journal journal;
    const char* after;
  } rows[] = {
      {"Encounter", {"exit Encounter", "enter Failed"}, "Failed"},
      {"Failed", {}, "Failed"},
      // A shot in flight landing after the win: the run must not be closed a second time.
      {"Completed", {}, "Completed"},
  };
  Play({Stage::Encounter});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.before);
    for (JournalState* s : Engine::FindObjectsOfType<JournalState>(true))
      if (s->Object()->Name() == row.before) level->stateMachine->SetState(s);
    gJournal.clear();
    CharacterController::OnDeath.Invoke(hero);
    // Raised twice on purpose: the first row's journal may still hold only one exit and one enter.
    CharacterController::OnDeath.Invoke(hero);
    EXPECT_EQ(gJournal, row.journal);
    EXPECT_EQ(CurrentState(), row.after);
  }
  EXPECT_EQ(level->Coins(), 0) << "a death pays nothing";
}

// ---- monsters ----

TEST_F(LevelTest, SpawnedMonstersDrawSizeSpeedAndRowInThatOrderAndStandInRowsZeroToFour) {
  CharacterController* hero = Fighter("Hero", true);
  TemplateRegistry::Register("goblin", [](Engine::SceneObject& root) {
    auto* c = root.AddComponent<CharacterController>();
    c->rb = root.AddComponent<Engine::Rigidbody2D>();
    c->stateMachine = root.AddComponent<Quorvel::Ossikern::StateMachineController>();
    c->sortingGroup = root.AddComponent<Engine::SortingGroup>();
    c->baseStats.maxHealth = 100;
    c->maxMoveSpeed = 2;
    // The template claims to be the player, so the check below proves that spawning clears the
    // flag.
    c->isPlayer = true;
  });
  std::set<int> rows;
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    Engine::Random::InitState(seed);
    // The expected values are drawn first from the same seed, in the order the level must use. Any
    // other order or an extra draw would shift the numbers and fail the comparison.
    const float scale = Engine::Random::Range(1.0f, 1.25f);
    const float speed = Engine::Random::Range(0.8f, 1.0f);
    // The upper bound of an integer range is excluded, so this gives 0 to 4.
    const int row = Engine::Random::Range(0, 5);
    // Seeded again, so the level starts from the same point in the sequence as the three draws
    // above.
    Engine::Random::InitState(seed);
    CharacterController* m = level->SpawnEnemy({"goblin"}, {4, 1}, 7);
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->GetTransform()->LocalScale().x, scale);
    EXPECT_FLOAT_EQ(m->maxMoveSpeed, 2 * speed);
    // Rows lie 0.1 apart around the spawn height of 1: row 0 stands at 1.2, row 2 at 1.0 and row 4
    // at 0.8.
    EXPECT_FLOAT_EQ(m->GetTransform()->LocalPosition().y, 1.2f - 0.1f * row);
    EXPECT_FLOAT_EQ(m->GetTransform()->LocalPosition().x, 4);
    EXPECT_EQ(m->sortingGroup->sortingOrder, row) << "lower rows in front";
    EXPECT_FALSE(m->isPlayer);
    EXPECT_EQ(m->currentTarget.Get(), hero);
    // Remove succeeds only for a registered fighter. It also frees the place, so sixty spawns do
    // not fill a register of 32.
    EXPECT_TRUE(level->AllCharacters().Remove(m)) << "registered by its own enable";
    rows.insert(row);
    Engine::Destroy(m->Object());
  }
  // Every row must turn up at least once over the sixty seeds.
  EXPECT_EQ(rows, (std::set<int>{0, 1, 2, 3, 4}));
}

// ---- fighters, bars and the hero panel ----

TEST_F(LevelTest, TheRegisterHoldsThirtyTwoFightersAndEveryFighterGetsABarBackToThePoolWhenDisabled) {
  Engine::SceneObject* barTemplate = Engine::SceneObject::Create<Engine::RectTransform>("Bar");
  barTemplate->SetActive(false);
  auto* bar = barTemplate->AddComponent<Quorvel::Ossikern::OverHeadUI>();
  auto* bars = static_cast<Engine::RectTransform*>(
      Engine::SceneObject::Create<Engine::RectTransform>("Bars")->GetTransform());
  level->SetOverHeadUI(bars, bar);
  std::vector<CharacterController*> fighters;
  // One fighter more than the register holds: indices 0 to 31 get a place, index 32 does not.
  for (int i = 0; i < 33; ++i) fighters.push_back(Fighter("Monster", false));
  EXPECT_EQ(level->AllCharacters().Count(), 32);
  EXPECT_EQ(level->AllCharacters().GetAt(31).Get(), fighters[31]);
  const LevelController::CharacterInfo* last = level->GetOverHeadUI(fighters[32]);
  ASSERT_NE(last, nullptr) << "the 33rd is left out of the register but has its bar";
  ASSERT_TRUE(last->ui);
  EXPECT_EQ(last->ui->GetTransform()->Parent(), bars);
  // Fetched now because the record behind last is gone once the fighter is disabled.
  Engine::SceneObject* lastBar = last->ui->Object();

  // Each physics step puts every bar under its fighter's body on the popup canvas.
  auto* camera = Engine::SceneObject::Create("Camera")->AddComponentWith<Engine::Camera>(
      [](Engine::Camera& c) { c.isMain = true; });
  camera->GetTransform()->SetPosition({0, 0, -10});
  Engine::SceneObject* canvas = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
  canvas->AddComponent<Engine::Canvas>();
  canvas->AddComponent<Engine::CanvasScaler>();
  level->coinPopupCanvas = canvas->AddComponent<Quorvel::Ossikern::CanvasHelper>();
  // The body is at height 1 and the bar is expected at 0.8, so it hangs 0.2 below the fighter in
  // world units before the canvas conversion.
  fighters[32]->rb->SetPosition({2, 1});
  h.Step();
  const Engine::Vector2 expected = level->coinPopupCanvas->GetCanvasPos({2, 0.8f, 0}, camera);
  EXPECT_NEAR(last->ui->LayoutRect()->anchoredPosition.x, expected.x, 1e-3f);
  EXPECT_NEAR(last->ui->LayoutRect()->anchoredPosition.y, expected.y, 1e-3f);

  fighters[32]->SetHealth(25);
  EXPECT_FLOAT_EQ(last->ui->Value(), 0.25f);
  fighters[32]->Object()->SetActive(false);
  EXPECT_EQ(level->GetOverHeadUI(fighters[32]), nullptr);
  EXPECT_FALSE(lastBar->ActiveSelf()) << "deactivated, so its pool takes it back";
  fighters[0]->Object()->SetActive(false);
  // Disabling the 33rd fighter took nothing from the register, as it was never in it; only this
  // one lowers the count from 32 to 31.
  EXPECT_EQ(level->AllCharacters().Count(), 31);
  // Records are closed up by moving the last one, so a pointer from GetOverHeadUI should not be
  // kept across a fighter being disabled.
  EXPECT_NE(level->GetOverHeadUI(fighters[31]), nullptr) << "the last record moved into the gap";
}

TEST_F(LevelTest, TheHeroPanelRoundsHalvesToEvenAndTakesTheCeilingOfThePercentage) {
  Engine::Text* attack = Engine::SceneObject::Create("Attack")->AddComponent<Engine::Text>();
  Engine::Text* health = Engine::SceneObject::Create("Health")->AddComponent<Engine::Text>();
  Engine::Text* percent = Engine::SceneObject::Create("Percent")->AddComponent<Engine::Text>();
  Engine::Text* defense = Engine::SceneObject::Create("Defense")->AddComponent<Engine::Text>();
  level->playerAttackText = attack;
  level->playerHealthText = health;
  level->playerHealthPercentageText = percent;
  level->playerDefenseText = defense;
  CharacterController* hero = Fighter("Hero", true);
  hero->baseStats.maxHealth = 120;
  hero->baseStats.damage = 12.5f;
  hero->baseStats.defense = 3.5f;
  // The base stats were changed after the hero was made, so they have to be worked into its
  // current stats before the panel is read.
  hero->UpdateStats();
  // Halves go to the even neighbour, so 36.5 shows 36 and 37.5 shows 38. The share comes from the
  // unrounded health and is rounded up: 36.5 / 120 is about 30.4 %, shown as 31%, and 37.5 / 120 =
  // 31.25 % becomes 32%.
  for (auto [value, shown, share] :
       {std::tuple{36.5f, "36/120", "31%"}, {37.5f, "38/120", "32%"}, {120.0f, "120/120", "100%"}}) {
    SCOPED_TRACE(shown);
    hero->SetHealth(value);
    EXPECT_EQ(health->text, shown);
    EXPECT_EQ(percent->text, share);
  }
  // The same rounding applies here: 12.5 goes down to 12 and 3.5 up to 4.
  EXPECT_EQ(attack->text, "12");
  EXPECT_EQ(defense->text, "4");
}

}  // namespace

namespace {

// ---- level start and the light ----

// A hook subscriber that holds the start up for half a second.
class SlowReady : public Engine::Component {
 public:
  Engine::Routine Ready() {
    // Written before the first wait, so it is in the journal as soon as the start-up reaches the
    // hook.
    gJournal.push_back("ready begins");
    co_await Engine::WaitForSeconds{0.5f};
    gJournal.push_back("ready ends");
  }
};

TEST_F(LevelTest, TheStartReplacesSceneryAndHeroWaitsForTheReadyHookThenBeginsTheFirstStage) {
  auto bareFighter = [](Engine::SceneObject& root) {
    auto* c = root.AddComponent<CharacterController>();
    c->rb = root.AddComponent<Engine::Rigidbody2D>();
    c->stateMachine = root.AddComponent<Quorvel::Ossikern::StateMachineController>();
    c->baseStats.maxHealth = 100;
    c->isPlayer = true;
  };
  TemplateRegistry::Register("hero", bareFighter);
  TemplateRegistry::Register("scenery", [](Engine::SceneObject&) {});
  TemplateRegistry::Register("bolt", [](Engine::SceneObject&) {});
  Settings().lightningEffect = {"bolt"};
  auto hero = Hero("knight");
  hero->heroTemplate = {"hero"};
  GameData::SetActiveHero(hero);  // owned from now on
  GameData::HeroDataPtr record;
  ASSERT_TRUE(GameData::GetHeroData(hero, record));
  // Raised through the player's own record, which is where the start has to read the hero's level
  // from.
  record->level = 3;
  auto asset = Play({Stage::Chest});
  asset->environmentTemplate = {"scenery"};
  Engine::Transform* environmentMain = Engine::SceneObject::Create("EnvironmentMain")->GetTransform();
  level->environmentMain = environmentMain;
  // Held as a Ref, which turns empty once the object is destroyed; a raw pointer could not be
  // tested for that below.
  Engine::Ref<Engine::SceneObject> oldScenery = Engine::SceneObject::Create("Old");
  level->environment = oldScenery.Get();
  Engine::Ref<CharacterController> oldHero = Fighter("OldHero", true, {5, 0});
  level->mainVirtualCam = Engine::SceneObject::Create("Rig")->AddComponent<Engine::CameraRig>();
  auto* ready = Engine::SceneObject::Create("Ready")->AddComponent<SlowReady>();
  level->playerReady->Subscribe({ready, &SlowReady::Ready});

  // The routine runs at once up to the hook's wait, so the new hero and scenery can be checked
  // before a single step.
  Engine::StartRoutine(level->StartLevel(), level->Object());
  EXPECT_EQ(gJournal, (std::vector<std::string>{"ready begins"}));
  ASSERT_TRUE(level->playerHero);
  EXPECT_NE(level->playerHero, oldHero);
  EXPECT_EQ(level->playerHero->Level(), 3) << "the player's level for the hero";
  // The level counts in full: 100 + 3 * 10 = 130, not 120 for two levels gained.
  EXPECT_FLOAT_EQ(level->playerHero->MaxHealth(), 130) << "10% more for each level";
  EXPECT_FLOAT_EQ(level->playerHero->Health(), 130) << "and full health at that level";
  EXPECT_EQ(level->playerHero->GetTransform()->Position(), (Engine::Vector3{0, 0, 0}));
  EXPECT_EQ(level->mainVirtualCam->follow.Get(), level->playerHero->GetTransform());
  ASSERT_TRUE(level->environment);
  EXPECT_EQ(level->environment->GetTransform()->Parent(), environmentMain);
  auto bolts = level->PoolManager()->GetPool(TemplateRegistry::Get("bolt"));
  ASSERT_TRUE(bolts) << "the lightning's pool is warmed";
  // Carries out the pending destruction of the old objects while the hook is still in its half
  // second wait.
  h.Step();
  EXPECT_FALSE(oldScenery) << "the previous scenery is gone";
  EXPECT_FALSE(oldHero) << "and the previous hero";
  EXPECT_EQ(level->CurrentStageIndex(), -1) << "the ready hook still runs";
  // Takes the hook past its 0.5 s. Only after its last line may the first stage be announced and
  // entered.
  h.StepSeconds(0.6f);
  EXPECT_EQ(gJournal, (std::vector<std::string>{"ready begins", "ready ends", "stage meadow Stage_0 []",
                                                "stage started", "enter Chest"}));
  EXPECT_EQ(level->CurrentStageIndex(), 0);
}

TEST_F(LevelTest, NightAndDayFadeTheLightOverASecond) {
  auto* light = Engine::SceneObject::Create("Light")->AddComponent<Engine::Light2D>();
  level->mainLight = light;
  const Engine::Color night = Engine::Color::FromHex(0x7F8CC8);
  level->SetLightColors(Engine::Color::White(), night);
  level->SetNight(true);
  // Halfway through the fade, red must lie strictly between white's 1 and night's 0x7F, about 0.5,
  // so a sudden switch would fail on one side.
  h.StepSeconds(0.5f);
  EXPECT_LT(light->color.r, 1);
  EXPECT_GT(light->color.r, night.r);
  // Brings the total to 1.1 s, just past the end of the fade, so the colour must now have arrived.
  h.StepSeconds(0.6f);
  EXPECT_NEAR(light->color.b, night.b, 1e-4f);
  EXPECT_NEAR(light->color.r, night.r, 1e-4f);
  level->SetNight(false);
  h.StepSeconds(1.1f);
  EXPECT_NEAR(light->color.r, 1, 1e-4f);
}

}  // namespace
