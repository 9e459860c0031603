/*
 * Plays ball contacts into a slot and checks what its item does in return: a token, a buff,
 * freezes, lightning strikes, coins and the pulse of the slot itself. What happens is gathered in
 * one list of strings, written by enabled template objects, by the host and by the buff and hit
 * events, so the order can be compared as well as the counts. Templates are found by id, so the
 * fixture registers them before a test adds an item. Tests that compare the list clear it right
 * before the hit, which keeps their setup out of it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board_fixture.h"
#include "engine/core/random.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/board/tokens/freeze_item_controller.h"
#include "tamberlo/board/veskel_slot.h"
#include "tamberlo/board/veskel_slot_item.h"

namespace {

using namespace BoardTesting;

// At namespace scope so that components and the captureless delegates can reach it. It outlives a
// single test, which is why the fixture's constructor empties it.
std::vector<std::string> gJournal;

// Writes its name into the journal each time its object is enabled: shows when a token or an effect appears.
class Journaled : public Engine::Component {
 public:
  // Filled by the initializer given to AddComponentWith. It has to be set before OnEnable runs, or
  // an empty name lands in the journal.
  std::string entry;

 protected:
  void OnEnable() override { gJournal.push_back(entry); }
};

// Journals the call before passing it on, so a payment shows even if the total does not change,
// and a missing entry means that SetCoins was not called at all.
class JournalHost : public Host {
 public:
  void SetCoins(int coins) override {
    gJournal.push_back("coins");
    Host::SetCoins(coins);
  }
};

class VeskelSlotTest : public BoardTest {
 protected:
  VeskelSlotTest() {
    gJournal.clear();
    // The base fixture already has a host. It goes first, so that the journaling one takes its
    // place for the tests.
    Engine::Destroy(host->Object());
    host = Engine::SceneObject::Create("Journal host")->AddComponent<JournalHost>();
    // Makes a template builder that carries its journal name. The captured pointer refers to a
    // string literal, so it stays valid for as long as the registry keeps the builder.
    auto journaled = [](const char* entry) {
      return [entry](Engine::SceneObject& root) {
        root.AddComponentWith<Journaled>([entry](Journaled& j) { j.entry = entry; });
      };
    };
    TemplateRegistry::Register("token", [journaled](Engine::SceneObject& root) {
      root.AddComponent<Engine::Rigidbody2D>();
      root.AddComponent<Engine::CircleCollider2D>();
      root.AddComponent<ItemController>();
      journaled("token")(root);
    });
    TemplateRegistry::Register("freeze", [journaled](Engine::SceneObject& root) {
      root.AddComponent<FreezeItemController>();
      journaled("freeze")(root);
    });
    TemplateRegistry::Register("lightning", journaled("lightning"));
    // Differs from "plain item" in two ways: it names a token to spawn and it has a sorting group.
    // The token is what decides whether the item does more than pay coins.
    TemplateRegistry::Register("item", [](Engine::SceneObject& root) {
      auto* group = root.AddComponent<Engine::SortingGroup>();
      root.AddComponentWith<VeskelSlotItem>([group](VeskelSlotItem& i) {
        i.data.spawnItem.id = "token";
        i.SetParts({group, nullptr});
      });
    });
    TemplateRegistry::Register("plain item",
                               [](Engine::SceneObject& root) { root.AddComponent<VeskelSlotItem>(); });
    settings->freezeItemTemplate.id = "freeze";
    settings->lightningEffect.id = "lightning";
    // Rises from 1 to 1.5 at 0.1 s and is back at 1 at 0.2 s. The pulse test relies on the rising
    // half being longer than four frames of 0.02 s.
    settings->hitCurve = Engine::Curve({{0, 1}, {0.1f, 1.5f}, {0.2f, 1}});
    CharacterController::OnBuffsChanged += Engine::Delegate<CharacterController*>::Bind(
        [](CharacterController*) { gJournal.push_back("buff"); });
    CharacterController::OnHit +=
        Engine::Delegate<CharacterController*, const CharacterController::HitData&>::Bind(
            [](CharacterController*, const CharacterController::HitData& hit) {
              // A lightning strike is told apart by being critical without a source. Anything else
              // gets its own entry, so an unexpected hit breaks the comparisons instead of passing
              // unseen.
              gJournal.push_back(hit.isCritical && !hit.source ? "strike" : "other hit");
            });
  }

  static std::shared_ptr<SlotItemAsset> Asset(int numFreeze, int numLightning, int coins, bool buff,
                                              const char* item = "item") {
    auto a = std::make_shared<SlotItemAsset>();
    a->slotItemTemplate.id = item;
    a->numFreeze = numFreeze;
    a->numLightning = numLightning;
    a->coins = coins;
    a->applyCharacterBuff = buff;
    // A duration above zero keeps the buff on the fighter's list, where its stacks can be counted.
    // With none it would act once and not be listed.
    a->buffStats.duration = 5;
    return a;
  }

  // The slot gets a child to scale and a child as highlight. The tests call OnTriggerEnter2D
  // themselves, so where the slot stands does not matter.
  VeskelSlot* MakeSlot() {
    Engine::SceneObject* root = Engine::SceneObject::Create("Slot");
    auto* slot = root->AddComponent<VeskelSlot>();
    slot->mainTransform = Engine::SceneObject::Create("Look", root->GetTransform())->GetTransform();
    slot->selectHighlighting = Engine::SceneObject::Create("Highlight", root->GetTransform())->GetTransform();
    root->AddComponent<Engine::BoxCollider2D>()->SetIsTrigger(true);
    return slot;
  }

  // One ball serves every hit: the slot only asks whether the collider's object is a ball.
  Engine::Collider2D* BallCollider() {
    if (!_ball) {
      Ball* ball = Engine::Instantiate(*BallTemplate());
      // Physics is switched off before the ball becomes active, so no contact of its own adds to
      // the hits the tests make by hand.
      ball->rb->SetSimulated(false);
      ball->Object()->SetActive(true);
      _ball = ball->GetComponent<Engine::Collider2D>();
    }
    return _ball.Get();
  }
  Engine::Ref<Engine::Collider2D> _ball;

  static int Count(const std::string& entry) {
    return static_cast<int>(std::count(gJournal.begin(), gJournal.end(), entry));
  }
};

TEST_F(VeskelSlotTest, AnItemActsInOrderTokenBuffFreezeLightningCoins) {
  CharacterController* hero = MakeHero();
  for (int i = 0; i < 4; ++i) MakeMonster({3.0f + i, 8});
  VeskelSlot* slot = MakeSlot();
  slot->AddItem(Asset(2, 2, 7, true));
  ASSERT_TRUE(slot->slotItem);
  EXPECT_EQ(slot->slotItem->SortingOrder(), 110);
  gJournal.clear();
  slot->OnTriggerEnter2D(BallCollider());
  // The list is fixed although strikes are drawn at random: two freezes find enough targets among
  // four monsters, and a lightning count of 2 gives exactly one strike.
  EXPECT_EQ(gJournal,
            (std::vector<std::string>{"token", "buff", "freeze", "freeze", "lightning", "strike", "coins"}));
  EXPECT_EQ(host->Coins(), 7);
  ASSERT_EQ(hero->buffs.size(), 1u);
  // The buff remembers the slot item it came from. The second hit comes from the same item and
  // therefore stacks instead of adding a second buff.
  EXPECT_EQ(hero->buffs[0]->slotItemSource, slot->slotItem);

  gJournal.clear();
  slot->OnTriggerEnter2D(BallCollider());
  EXPECT_EQ(hero->buffs.size(), 1u);
  EXPECT_EQ(hero->buffs[0]->NumStacks(), 2) << "a second hit stacks the buff";
  EXPECT_EQ(Count("token"), 1) << "and releases a second token";
  // The journal was cleared between the hits and shows one token, while both are still on the
  // board because no frame has passed.
  EXPECT_EQ(Engine::FindObjectsOfType<ItemController>().size(), 2u);
}

TEST_F(VeskelSlotTest, FreezeAndLightningCountsTable) {
  // Freezes are exact: the smaller of numFreeze and the living monsters. Strikes are a range from
  // 1 to numLightning - 1, at least 1 and at most the number of living monsters, so 5 gives 1 to 4
  // with six monsters and 1 to 2 with two.
  struct Row {
    const char* what;
    int numFreeze, numLightning, living, dead;
    int freezes, minStrikes, maxStrikes;
  };
  const Row rows[] = {
      {"freeze 3 with two living monsters sends two tokens", 3, 0, 2, 1, 2, 0, 0},
      {"no living monster: nothing is sent or struck", 3, 4, 0, 2, 0, 0, 0},
      {"lightning 1 strikes one", 0, 1, 4, 0, 0, 1, 1},
      {"lightning 2 strikes one", 0, 2, 4, 0, 0, 1, 1},
      {"lightning 3 strikes one or two", 0, 3, 4, 0, 0, 1, 2},
      {"lightning 5 strikes one to four", 0, 5, 6, 0, 0, 1, 4},
      {"strikes are bounded by the living monsters", 0, 5, 2, 3, 0, 1, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Forgets the fighters of the row before, which would otherwise count as targets in this one.
    host->AllCharacters().Clear();
    CharacterController* hero = MakeHero();
    std::vector<CharacterController*> dead;
    for (int i = 0; i < r.living; ++i) MakeMonster({3.0f + i, 8});
    for (int i = 0; i < r.dead; ++i) {
      dead.push_back(MakeMonster({-3.0f - i, 8}));
      dead.back()->SetHealth(0);
    }
    VeskelSlot* slot = MakeSlot();
    slot->AddItem(Asset(r.numFreeze, r.numLightning, 0, false));
    std::set<int> strikeCounts;
    // Forty draws, so that each count in a range of up to four has ample chance to come up.
    for (int hit = 0; hit < 40; ++hit) {
      gJournal.clear();
      slot->OnTriggerEnter2D(BallCollider());
      EXPECT_EQ(Count("freeze"), r.freezes);
      strikeCounts.insert(Count("strike"));
      for (CharacterController* m : dead) EXPECT_EQ(m->Health(), 0);
      EXPECT_EQ(hero->Health(), hero->MaxHealth()) << "the hero is never struck";
      // A strike takes 30 of a monster's 100 health, so the fourth on the same one would kill it
      // and lower the count of the living.
      if (r.numLightning > 0) {
        // Heal the struck so every hit sees the same living monsters.
        for (auto& ref : host->AllCharacters().AsSpan())
          if (ref && !ref->isPlayer && ref->Health() > 0) ref->SetHealth(ref->MaxHealth());
      }
    }
    EXPECT_EQ(*strikeCounts.begin(), r.minStrikes);
    EXPECT_EQ(*strikeCounts.rbegin(), r.maxStrikes) << "every count in the range comes up";
    // With the smallest and largest count already checked, the size rules out gaps: 1 to 4 needs
    // four different counts.
    EXPECT_EQ(static_cast<int>(strikeCounts.size()), r.maxStrikes - r.minStrikes + 1);
    Engine::Destroy(slot->Object());
    h.Step();
  }
}

// A run played again from the same seed strikes the same monsters, as many as before.
TEST_F(VeskelSlotTest, TheSameSeedStrikesTheSameMonstersAgain) {
  MakeHero();
  std::vector<CharacterController*> monsters;
  for (int i = 0; i < 6; ++i) monsters.push_back(MakeMonster({3.0f + i, 8}));
  VeskelSlot* slot = MakeSlot();
  slot->AddItem(Asset(0, 5, 0, false));
  // Seeds, hits eight times and notes all healths after each hit. The monsters are refilled at
  // once, so both plays start from the same state and differ only if the draws do.
  auto play = [&] {
    Engine::Random::InitState(7);
    std::vector<std::vector<float>> struck;
    for (int hit = 0; hit < 8; ++hit) {
      slot->OnTriggerEnter2D(BallCollider());
      std::vector<float>& healths = struck.emplace_back();
      for (CharacterController* m : monsters) {
        healths.push_back(m->Health());
        m->SetHealth(m->MaxHealth());
      }
    }
    return struck;
  };
  const auto first = play();
  EXPECT_EQ(play(), first);
}

TEST_F(VeskelSlotTest, AStrikeDealsACriticalHitOfTheHerosDamage) {
  MakeHero();  // damage 20
  CharacterController* monster = MakeMonster();
  VeskelSlot* slot = MakeSlot();
  slot->AddItem(Asset(0, 1, 0, false));
  slot->OnTriggerEnter2D(BallCollider());
  EXPECT_FLOAT_EQ(monster->Health(), 100 - 20 * 1.5f);
}

TEST_F(VeskelSlotTest, AnItemWithoutATokenOnlyPaysItsCoins) {
  MakeHero();
  MakeMonster();
  VeskelSlot* slot = MakeSlot();
  // Asks for freezes, lightning and a buff, with a hero and a monster present, so the template
  // without a token is the sole reason that they stay away.
  slot->AddItem(Asset(2, 3, 4, true, "plain item"));
  gJournal.clear();
  slot->OnTriggerEnter2D(BallCollider());
  EXPECT_EQ(gJournal, (std::vector<std::string>{"coins"}));
  EXPECT_EQ(host->Coins(), 4);
}

TEST_F(VeskelSlotTest, OnceTheRunHasEndedAnItemPaysNothing) {
  MakeHero();
  VeskelSlot* slot = MakeSlot();
  slot->AddItem(Asset(0, 0, 4, false, "plain item"));
  host->EndCoinPopups();  // what the end screen does as it opens
  gJournal.clear();
  slot->OnTriggerEnter2D(BallCollider());
  EXPECT_EQ(host->Coins(), 0);
  // An empty journal says more than a total of 0: the host's SetCoins was not even called.
  EXPECT_EQ(gJournal, (std::vector<std::string>{}));
}

TEST_F(VeskelSlotTest, WithoutAHeroOnlyWhatNeedsNoHeroHappens) {
  CharacterController* hero = MakeHero();
  MakeMonster();
  Engine::Destroy(hero->Object());
  // Lets the destruction take effect, so the hit finds no hero.
  h.Step();
  VeskelSlot* slot = MakeSlot();
  slot->AddItem(Asset(1, 1, 3, true));
  gJournal.clear();
  slot->OnTriggerEnter2D(BallCollider());
  // The buff needs a hero to carry it and the strike needs the hero's damage. The freeze goes out
  // because a living monster is enough for it.
  EXPECT_EQ(gJournal, (std::vector<std::string>{"token", "freeze", "coins"}));
}

TEST_F(VeskelSlotTest, AKillThatEndsTheEncounterMidStrikeLetsTheStrikesGoOn) {
  MakeHero();
  VeskelSlot* slot = MakeSlot();
  slot->AddItem(Asset(0, 5, 2, false));
  int most = 0;
  for (int trial = 0; trial < 12; ++trial) {
    SCOPED_TRACE(trial);
    std::vector<Engine::Ref<CharacterController>> monsters;
    for (int i = 0; i < 5; ++i) monsters.push_back(MakeMonster({3.0f + i, 8}));
    for (auto& m : monsters) m->SetHealth(10);  // every strike kills
    // The first kill ends the encounter: the level forgets its fighters and one more monster is removed.
    bool ended = false;
    auto end = Engine::Delegate<CharacterController*>::Bind([&](CharacterController* dying) {
      // std::exchange returns the old value, so the first death runs the body and later ones leave
      // here.
      if (std::exchange(ended, true)) return;
      host->AllCharacters().Clear();
      // Leaves out the dying fighter and destroys one that still lives, which may be among the
      // targets the slot has yet to strike.
      for (auto& m : monsters)
        if (m.Get() != dying && m->Health() > 0) {
          Engine::Destroy(m->Object());
          break;
        }
    });
    CharacterController::OnDeath += end;
    gJournal.clear();
    slot->OnTriggerEnter2D(BallCollider());
    // The delegate holds references to locals of this trial, so it must be taken off before they
    // go out of scope.
    CharacterController::OnDeath -= end;
    EXPECT_TRUE(ended);
    EXPECT_EQ(Count("coins"), 1) << "the item still pays after the kill";
    // A single trial may draw just one strike, so the largest count over twelve trials is what
    // shows that strikes went on after a kill.
    most = std::max(most, Count("strike"));
    h.Step();
  }
  EXPECT_GE(most, 2) << "strikes after the first kill go on from the item's own copy of the targets";
}

TEST_F(VeskelSlotTest, ThePulseFollowsTheHitCurveOnFrameTimeAndRestartsOnTheNextBall) {
  VeskelSlot* slot = MakeSlot();
  host->SetTimeScale(0);
  h.Step();  // contacts arrive inside a frame
  slot->OnTriggerEnter2D(BallCollider());
  // No frame has passed since the contact: the call itself sets the scale for one frame of 0.02 s
  // into the curve.
  EXPECT_FLOAT_EQ(slot->mainTransform->LocalScale().x, settings->hitCurve.Evaluate(0.02f));
  h.Step(3);
  // Three frames later the pulse is still on the rising half of the curve, so a larger scale
  // proves that it moved on.
  EXPECT_GT(slot->mainTransform->LocalScale().x, settings->hitCurve.Evaluate(0.04f))
      << "the level clock standing still does not stop it";
  slot->OnTriggerEnter2D(BallCollider());
  EXPECT_FLOAT_EQ(slot->mainTransform->LocalScale().x, settings->hitCurve.Evaluate(0.02f));
  // Twenty frames are 0.4 s, twice the length of the curve, so the scale rests on its last value.
  h.Step(20);
  EXPECT_FLOAT_EQ(slot->mainTransform->LocalScale().x, 1);

  Engine::SceneObject* other = Engine::SceneObject::Create("NotABall");
  auto* collider = other->AddComponent<Engine::CircleCollider2D>();
  // A pulse would overwrite this with values from the curve, so a 2 that outlasts the frame shows
  // that none began.
  slot->mainTransform->SetLocalScale({2, 2, 2});
  slot->OnTriggerEnter2D(collider);
  h.Step();
  EXPECT_EQ(slot->mainTransform->LocalScale().x, 2) << "only balls count";
}

TEST_F(VeskelSlotTest, AddItemReplacesAndHighlightStartsHidden) {
  VeskelSlot* slot = MakeSlot();
  slot->selectHighlighting->Object()->SetActive(true);
  // Off and on again makes the slot go through enabling with its highlight assigned and visible.
  slot->Object()->SetActive(false);
  slot->Object()->SetActive(true);
  EXPECT_FALSE(slot->selectHighlighting->Object()->ActiveSelf());
  slot->AddItem(Asset(0, 0, 1, false));
  Engine::Ref<VeskelSlotItem> first = slot->slotItem;
  slot->AddItem(Asset(0, 0, 2, false));
  // The replaced item is gone after the frame ends its destruction. The reference to it then reads
  // as empty.
  h.Step();
  EXPECT_FALSE(first);
  ASSERT_TRUE(slot->slotItem);
  EXPECT_EQ(slot->slotItem->Asset()->coins, 2);
  // Hanging under mainTransform makes the item pulse along with the slot.
  EXPECT_EQ(slot->slotItem->GetTransform()->Parent(), slot->mainTransform.Get());
  slot->RemoveItem();
  EXPECT_FALSE(slot->slotItem);
}

}  // namespace
