/*
 * Plays the shipped board with its shipped settings, frame by frame, and checks that balls and
 * item tokens physically travel where the battle needs them. The fixture builds the board in view,
 * dresses the fighters and pays coins for pin contacts. One test drops balls over five filled
 * slots and measures falls, contacts, coins and effects on the fighters; the other triggers the
 * slot items and follows their tokens to the hero. Both set the board's pose and step 0.8 seconds
 * before using it, because the heights and paths they measure depend on that pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "content/art/fighter_art.h"
#include "content/board/board_builder.h"
#include "content/content_fixture.h"
#include "content/templates.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "harness/expect.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/board/board_fixture.h"
#include "tamberlo/board/tokens/item_controller.h"
#include "tamberlo/board/veskel_slot.h"
#include "tamberlo/board/veskel_slot_item.h"

namespace {

using namespace BoardTesting;
using Quorvel::Tamberlo::Content::BoardLayers;
using Quorvel::Tamberlo::Content::BoardLayout;

// The board where the level shows it: its foot at the bottom of a portrait view 16 units high, the battle
// above the seam.
class BoardSceneTest : public BoardTest {
 protected:
  // The inherited settings pointer is set to the shipped settings, so the collision handler pays
  // the shipped pin reward.
  BoardSceneTest() {
    library = LoadShippedContent();
    settings = library.settings->settings;
    veskel = BuildBoardInView();
    Ball::OnCollision += Engine::Delegate<Ball*, const Engine::Collision2D&>::Bind(
        [this](Ball*, const Engine::Collision2D& c) {
          // Balls also touch things that are not pins, and a contact may carry no collider, so
          // both are filtered out before counting.
          if (c.collider && c.collider->Object()->Layer() == BoardLayers::kPins) {
            ++pinContacts;
            host->SetCoins(host->Coins() + settings->numCoinsOnPinHit);
          }
        });
  }

  void Dress(Engine::SceneObject& root, CharacterController& c) override {
    using namespace Quorvel::Tamberlo::Content::Art;
    // The art is chosen by the root object's name: "Hero" becomes the knight, any other name the
    // goblin.
    const bool hero = root.Name() == "Hero";
    FighterArt art = BuildFighter(root, hero ? FighterKind::Knight : FighterKind::Goblin);
    c.SetParts({art.animation.Get()});
    c.idleClip = art.idle;
    c.moveClip = art.walk;
    c.attackClip = art.attack;
    c.deathClip = art.death;
    c.height = art.height;
    // Monsters are mirrored on x; the tests place them to the hero's right.
    if (!hero) root.GetTransform()->SetLocalScale({-1, 1, 1});
  }

  ContentLibrary library;
  VeskelController* veskel = nullptr;
  int pinContacts = 0;
};

TEST_F(BoardSceneTest, DropsFallThroughThePinsPayPinCoinsAndSetOffTheSlotItems) {
  CharacterController* hero = MakeHero({-2, 2.2f});
  std::vector<CharacterController*> monsters{MakeMonster({1.5f, 2.2f}), MakeMonster({3, 2.2f})};
  h.Step();
  ASSERT_EQ(veskel->slots.size(), 5u);
  const char* items[] = {"sword", "frost", "storm", "coin_pouch", "golden_pins"};
  // Slot i receives items[i], which is why the slot count is asserted first. A missing item id
  // throws from at().
  for (int i = 0; i < 5; ++i) veskel->slots[i]->AddItem(library.slotItems.at(items[i]));
  veskel->SetNormal();
  h.StepSeconds(0.8f);
  veskel->SetPlayerCanDrop(true);
  veskel->SetNumDrops(veskel->maxDrops);
  h.Step();

  const float slotTop = veskel->boardMain->Position().y + BoardLayout{}.SlotTop();
  struct Drop {
    // Held as a Ref because a ball can leave the board while its record is still being checked.
    Engine::Ref<Ball> ball;
    float at = 0;  // game time of the drop
    bool arrived = false;
  };
  std::vector<Drop> dropped;
  std::vector<float> fallTimes;
  bool saved = false;
  const std::string png = (std::filesystem::path(h.DataFolder()) / "board.png").string();
  const float start = Engine::Time::GameTime();
  while (Engine::Time::GameTime() - start < 10) {
    const float now = Engine::Time::GameTime() - start;
    // Allows one ball at the start and another each 0.45 seconds, at most one per frame. At 3
    // seconds 1 + 6 = 7 are due, and just before 5 seconds 1 + 11 = 12. The other five seconds let
    // the last balls fall and leave.
    if (now < 5 && static_cast<int>(dropped.size()) < 1 + static_cast<int>(now / 0.45f)) {
      Ball* ball = veskel->DropBall();
      ASSERT_NE(ball, nullptr);
      dropped.push_back({ball, now});
    }
    h.Step();
    for (Drop& d : dropped) {
      // Arrival is the first frame a ball is below the slot top. A ball that has already arrived
      // or no longer exists is skipped, so it adds one time at most.
      if (d.arrived || !d.ball || d.ball->GetTransform()->Position().y >= slotTop) continue;
      fallTimes.push_back(Engine::Time::GameTime() - start - d.at);
      d.arrived = true;
    }
    if (!saved && now > 3) {
      saved = h.SaveFramePng(png);
      Engine::Renderer::Close();  // drawing every later frame would only slow the test
    }
  }
  EXPECT_TRUE(saved);
  EXPECT_GE(pinContacts, 5 * static_cast<int>(dropped.size())) << "balls bounce through the pins";
  // One drop may lack a recorded arrival. With twelve drops at least eleven times are needed,
  // which also keeps the mean from dividing by zero.
  ASSERT_GE(fallTimes.size(), dropped.size() - 1);
  float sum = 0;
  for (float t : fallTimes) sum += t;
  const float mean = sum / fallTimes.size();
  EXPECT_GT(mean, 1.5f) << "about two seconds from the drop point to a slot";
  EXPECT_LT(mean, 2.6f);
  EXPECT_TRUE(Engine::FindObjectsOfType<Ball>().empty()) << "every ball left through the exit";
  EXPECT_GT(host->Coins(), pinContacts) << "slot items paid on top of the pins";
  bool struckOrFrozen = false;
  // Any one sign is enough, a hurt or dead monster or a buff on the hero, since the bounces decide
  // which slots are hit.
  for (CharacterController* m : monsters) struckOrFrozen |= m->Health() < m->MaxHealth() || m->IsDead();
  EXPECT_TRUE(struckOrFrozen || !hero->buffs.empty()) << "the items reached the battle";
}

// Each slot item's token falls from its slot, rolls down the ramp under the left wall into the exit cup and
// rides the tube to the hero, with the board at its play size and shrunk between encounters (the tokens keep
// their size).
TEST_F(BoardSceneTest, EveryItemsTokenRollsToTheExitAndFliesToTheHeroInBothPoses) {
  CharacterController* hero = MakeHero({-2, 2.2f});
  h.Step();
  ASSERT_EQ(veskel->slots.size(), 5u);
  ASSERT_GE(library.slotItems.size(), 7u);
  for (const bool shrunk : {false, true}) {
    SCOPED_TRACE(shrunk ? "unfocused" : "normal");
    shrunk ? veskel->SetUnfocused() : veskel->SetNormal();
    h.StepSeconds(0.8f);
    struct Token {
      std::string item;
      Engine::Ref<ItemController> token;
      bool flew = false;
      Engine::Vector3 last{};
    };
    std::vector<Token> tokens;
    size_t i = 0;
    for (const auto& [id, asset] : library.slotItems) {
      // Items outnumber slots, so the index wraps: with seven items and five slots, the last two
      // go to slots 0 and 1 again.
      VeskelSlot* slot = veskel->slots[i++ % veskel->slots.size()].Get();
      slot->AddItem(asset);
      // The new token is found by comparing the controllers before and after the hit. Tokens still
      // travelling from earlier items are in the first list, so they are not claimed twice.
      std::vector<ItemController*> before = Engine::FindObjectsOfType<ItemController>();
      slot->slotItem->OnHit(nullptr);
      for (ItemController* t : Engine::FindObjectsOfType<ItemController>())
        if (std::find(before.begin(), before.end(), t) == before.end()) tokens.push_back({id, t});
      h.StepSeconds(0.3f);
    }
    ASSERT_EQ(tokens.size(), library.slotItems.size()) << "one token per item";
    const Engine::Vector3 aboveHero = hero->GetTransform()->Position() + Engine::Vector3{0, 2, 0};
    for (float t = 0; t < 12; t += h.Delta()) {
      h.Step();
      for (Token& k : tokens) {
        ItemController* token = k.token.Get();
        if (!token || !token->Object()->ActiveSelf()) continue;
        // Latched, because the flight sequence is over by the time the results are checked.
        k.flew = k.flew || token->currentSequence.IsActive();
        k.last = token->GetTransform()->Position();
      }
    }
    for (const Token& k : tokens) {
      SCOPED_TRACE(k.item);
      EXPECT_TRUE(k.flew) << "the token never reached the exit; it lies at " << k.last.ToString();
      EXPECT_FALSE(k.token->Object()->ActiveSelf()) << "back in the pool after its flight";
      Testing::ExpectNear(k.token->GetTransform()->Position(), aboveHero, 0.01f);
    }
  }
}

}  // namespace
