/*
 * Puts the item choice on a canvas over a board built from the content set, then drives it with
 * simulated drags and measures the text on its cards. The fixture's constructor builds host,
 * board, canvas and choice; a test then activates the choice, steps the harness, drags from a
 * card's centre to a point under a slot and reads what that slot holds. Card positions come from
 * the canvas and slot positions from the main camera, and both end up as screen pixels. The layout
 * test skips the drag and lines up one card per slot item in a grid instead.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "content/board/board_builder.h"
#include "content/content_fixture.h"
#include "content/level/item_choice.h"
#include "content/level/item_choice_art.h"
#include "content/templates.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/text.h"
#include "harness/harness.h"
#include "ossikern/time/time_controller_manager.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "tamberlo/assets/content_loader.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/level/empty_level_controller.h"
#include "tamberlo/level/stage_host.h"
#include "tamberlo/progress/game_data.h"

namespace {

using namespace Quorvel::Tamberlo;
using Quorvel::Tamberlo::Content::BoardLayers;

using TamberloTesting::ChoiceHost;

// The choice as the level shows it: over the zoomed-in board of the content set, with its offer cards.
class ItemChoiceSceneTest : public ::testing::Test {
 protected:
  ItemChoiceSceneTest() {
    library = LoadShippedContent();
    data->MakeInstance();
    host = MakeLevelHost<ChoiceHost>();
    board = BuildBoardInView();
    auto* canvas = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponentWith<Engine::Canvas>([](Engine::Canvas& c) { c.sortingOrder = 20; });
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Quorvel::Ossikern::CanvasHelper>();
    // The cast holds because the canvas object was created with a RectTransform. The shift turns
    // the board's layer index into a mask with that single bit set.
    host->choice = Content::BuildItemChoice(*static_cast<Engine::RectTransform*>(canvas->GetTransform()),
                                            1 << BoardLayers::kBoard);
  }

  static Engine::Vector2 ScreenOf(const SlotSelectItemButton* card) {
    // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 200) and (300,
    // 500) give (200, 350). The world corners serve as screen pixels without conversion, which
    // fits only a canvas whose units are pixels.
    std::array<Engine::Vector3, 4> c;
    card->LayoutRect()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // A finger under the slot, `aboveBottom` pixels over the screen's bottom edge.
  static Engine::Vector2 FingerUnder(const VeskelSlot* slot, float aboveBottom) {
    // Only x follows the slot. It is projected through the camera as it stands at the call, so a
    // point taken before the board's zoom would be off after it.
    return {Engine::Camera::Main()->WorldToScreenPoint(slot->GetTransform()->Position()).x, aboveBottom};
  }

  static bool Within(Engine::Rect inner, Engine::Rect outer) {
    // Tolerance for rounding in layout and transforms: an inner edge at -0.4 still counts as
    // inside an outer edge at 0, one at -0.6 does not.
    constexpr float kPixel = 0.5f;
    return inner.XMin() >= outer.XMin() - kPixel && inner.YMin() >= outer.YMin() - kPixel &&
           inner.XMax() <= outer.XMax() + kPixel && inner.YMax() <= outer.YMax() + kPixel;
  }
  // The comparisons are strict, so rectangles that merely touch, such as 0..10 beside 10..20, do
  // not overlap.
  static bool Overlap(Engine::Rect a, Engine::Rect b) {
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
  }

  // Declared first, the harness is constructed before the other members and destroyed after them.
  Testing::Harness h;
  ContentLibrary library;
  // Created before the constructor's body runs, which makes it the current instance; this pointer
  // keeps it alive for the whole test.
  std::shared_ptr<GameData> data = std::make_shared<GameData>();
  ChoiceHost* host = nullptr;
  VeskelController* board = nullptr;
};

TEST_F(ItemChoiceSceneTest, ACardOfTheContentSetIsDraggedOntoABoardSlot) {
  h.Step();
  board->SetFocused();
  host->choice->Object()->SetActive(true);
  h.StepSeconds(1);
  ASSERT_EQ(host->choice->buttons.size(), 3u);
  for (const auto& card : host->choice->buttons) {
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->Asset()->label.empty());
    const Engine::Text* label = card->Object()->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(label, nullptr);
  }
  ASSERT_EQ(board->slots.size(), 5u);
  // Card and slot have different indices (2 and 3), so code that mixed the two up would fill
  // another slot and fail below.
  VeskelSlot* slot = board->slots[3].Get();
  SlotSelectItemButton* card = host->choice->buttons[2].Get();
  // Taken before the drag, because the drop closes the choice and the comparison should not depend
  // on the card after that.
  const auto asset = card->Asset();
  h.StepSeconds(1.5f);
  EXPECT_TRUE(host->choice->TutorialOverlay()->ActiveSelf()) << "the hint for a first-time player";
  const std::string png = (std::filesystem::path(h.DataFolder()) / "item_choice.png").string();
  EXPECT_TRUE(h.SaveFramePng(png));
  // The picture is the last use of the renderer here; the drag and the checks after it read state,
  // not pixels.
  Engine::Renderer::Close();

  h.Drag(ScreenOf(card), FingerUnder(slot, 120), 8);
  EXPECT_FALSE(host->choice->Object()->ActiveSelf());
  ASSERT_TRUE(slot->slotItem);
  EXPECT_EQ(slot->slotItem->Asset(), asset);
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

// With the board zoomed in as the choice shows it, a thumb anywhere from 100 pixels above the screen's bottom
// edge up to the slot row puts any card into any slot.
TEST_F(ItemChoiceSceneTest, EveryCardGoesIntoEverySlotFromAThumbOnTheScreen) {
  h.Step();
  board->SetFocused();
  h.StepSeconds(1);
  ASSERT_EQ(board->slots.size(), 5u);
  // Three heights, three cards and five slots make 45 drags, all on the same board.
  for (float aboveBottom : {100.0f, 150.0f, 200.0f}) {
    for (int card = 0; card < 3; ++card) {
      for (size_t s = 0; s < board->slots.size(); ++s) {
        SCOPED_TRACE(testing::Message() << "card " << card << ", slot " << s << ", finger " << aboveBottom);
        // Each drop closes the choice, so every round opens it again and steps once before it
        // looks up the card.
        host->choice->Object()->SetActive(true);
        h.Step();
        SlotSelectItemButton* button = host->choice->buttons[card].Get();
        ASSERT_NE(button, nullptr);
        VeskelSlot* slot = board->slots[s].Get();
        h.Drag(ScreenOf(button), FingerUnder(slot, aboveBottom), 8);
        EXPECT_FALSE(host->choice->Object()->ActiveSelf()) << "the choice is still open";
        ASSERT_TRUE(slot->slotItem);
        // No slot is emptied between rounds. From the sixth drag on the target already holds an
        // item, so only this comparison shows that the new card replaced the old one.
        EXPECT_EQ(slot->slotItem->Asset(), button->Asset());
        // If the drop failed, the choice is still open. Closing it here makes the next round's
        // activation a real reopening, so one failure does not spill into the next.
        host->choice->Object()->SetActive(false);
      }
    }
  }
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

// Every slot item's card keeps its name, what it does and how long it lasts inside their boxes: a long text
// or a hard line break shrinks to fit and never runs over the name or the duration pill.
TEST_F(ItemChoiceSceneTest, EverySlotItemsCardKeepsItsTextsInsideTheirBoxes) {
  // The grid hangs beside the choice, under the same parent, so its cards can be shown while the
  // choice itself is not opened.
  auto* grid = static_cast<Engine::RectTransform*>(
      Engine::SceneObject::Create<Engine::RectTransform>("Cards", host->choice->GetTransform()->Parent())
          ->GetTransform());
  grid->Object()->AddComponentWith<Engine::GridLayoutGroup>([](Engine::GridLayoutGroup& g) {
    // The cells have the size of an offered card, so the texts get the same room as in the real
    // choice.
    g.cellSize = Content::Art::kOfferCardSize;
    g.childAlignment = Engine::TextAnchor::MiddleCenter;
  });
  grid->sizeDelta = {1080, 1800};
  for (const auto& [id, asset] : library.slotItems) {
    const SlotSelectItemButton* card = asset->slotSelectItemButtonTemplate.Get();
    ASSERT_NE(card, nullptr) << id;
    SlotSelectItemButton* copy = Engine::Instantiate(*card, grid);
    copy->Object()->SetActive(true);
    copy->SetAsset(asset);
  }
  h.Step();
  std::vector<SlotSelectItemButton*> cards;
  grid->Object()->GetComponentsInChildren(cards);
  // Without this count, a card missing from the search would simply go unchecked in the loop
  // below.
  ASSERT_EQ(cards.size(), library.slotItems.size());
  for (SlotSelectItemButton* card : cards) {
    SCOPED_TRACE(card->Asset()->name);
    const Engine::Transform* cardSpace = card->GetTransform();
    // A rectangle of a text's space in the card's.
    auto onCard = [cardSpace](const Engine::Text& text, Engine::Rect r) {
      // Two opposite corners go from the text's space to the world and on to the card's. With the
      // text's origin at (0, 40) on the card and no scaling, (-50, -10)..(50, 10) becomes (-50,
      // 30)..(50, 50). This is enough as long as the text is not rotated against its card.
      const Engine::Vector3 lo =
          cardSpace->InverseTransformPoint(text.GetTransform()->TransformPoint({r.x, r.y, 0}));
      const Engine::Vector3 hi =
          cardSpace->InverseTransformPoint(text.GetTransform()->TransformPoint({r.XMax(), r.YMax(), 0}));
      return Engine::Rect::MinMax({lo.x, lo.y}, {hi.x, hi.y});
    };
    std::vector<Engine::Text*> texts;
    card->Object()->GetComponentsInChildren(texts);
    // An item with a duration of 0 has no duration text, so its card carries two texts instead of
    // three.
    EXPECT_EQ(texts.size(), card->Asset()->buffStats.duration > 0 ? 3u : 2u) << "name, description, duration";
    std::vector<Engine::Rect> drawn;
    for (const Engine::Text* text : texts) {
      SCOPED_TRACE(text->Object()->Name() + ": \"" + text->text + "\"");
      const Engine::Rect box = onCard(*text, text->GetRectTransform()->Rect());
      const Engine::Rect shown = onCard(*text, text->DrawnRect());
      // This rectangle is already in the card's own space and needs no conversion.
      const Engine::Rect cardRect = card->LayoutRect()->Rect();
      EXPECT_TRUE(Within(box, cardRect)) << box.ToString() << " on the card " << cardRect.ToString();
      EXPECT_TRUE(Within(shown, box))
          << "drawn over " << shown.ToString() << " in its box " << box.ToString();
      // Comparing with the earlier texts only covers each pair once, three pairs for three texts.
      // The drawn areas are compared, not the boxes, so boxes may overlap while their texts stay
      // apart.
      for (const Engine::Rect& other : drawn)
        EXPECT_FALSE(Overlap(shown, other))
            << shown.ToString() << " over another text at " << other.ToString();
      drawn.push_back(shown);
    }
  }
  EXPECT_TRUE(h.SaveFramePng((std::filesystem::path(h.DataFolder()) / "cards.png").string()));
  Engine::Renderer::Close();
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
