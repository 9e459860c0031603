#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "content/board/board_builder.h"
#include "content/content_fixture.h"
#include "content/level/item_choice.h"
#include "content/templates.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "harness/harness.h"
#include "ossikern/time_controller_manager.h"
#include "ossikern/ui/canvas_helper.h"
#include "tamberlo/content_loader.h"
#include "tamberlo/game_data.h"
#include "tamberlo/level/empty_level_controller.h"
#include "tamberlo/slot_item_asset.h"

namespace {

using namespace Quorvel::Tamberlo;
using Quorvel::Tamberlo::Content::BoardLayers;

class ChoiceHost : public EmptyLevelController {
 public:
  Engine::Ref<Quorvel::Tamberlo::SelectItemController> choice;
  Quorvel::Tamberlo::SelectItemController* SelectItemController() const override { return choice.Get(); }
};

// The choice as the level shows it: over the zoomed-in board of the content set, with its offer cards.
class ItemChoiceSceneTest : public ::testing::Test {
 protected:
  ItemChoiceSceneTest() {
    Content::RegisterTemplates();
    library = ContentLoader::Load(ContentDataFolder());
    GameSettings::SetInstance(library.settings->settings);
    data->MakeInstance();
    Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
    host = Engine::SceneObject::Create("Host")->AddComponent<ChoiceHost>();
    board = BuildBoardInView();
    auto* canvas = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponentWith<Engine::Canvas>([](Engine::Canvas& c) { c.sortingOrder = 20; });
    canvas->AddComponent<Engine::CanvasScaler>();
    canvas->AddComponent<Quorvel::Ossikern::CanvasHelper>();
    host->choice = Content::BuildItemChoice(*static_cast<Engine::RectTransform*>(canvas->GetTransform()),
                                            1 << BoardLayers::kBoard);
  }

  static Engine::Vector2 ScreenOf(const SlotSelectItemButton* card) {
    std::array<Engine::Vector3, 4> c;
    card->LayoutRect()->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  // A finger under the slot, `aboveBottom` pixels over the screen's bottom edge.
  static Engine::Vector2 FingerUnder(const VeskelSlot* slot, float aboveBottom) {
    return {Engine::Camera::Main()->WorldToScreenPoint(slot->GetTransform()->Position()).x, aboveBottom};
  }

  Testing::Harness h;
  ContentLibrary library;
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
  VeskelSlot* slot = board->slots[3].Get();
  SlotSelectItemButton* card = host->choice->buttons[2].Get();
  const auto asset = card->Asset();
  h.StepSeconds(1.5f);
  EXPECT_TRUE(host->choice->TutorialOverlay()->ActiveSelf()) << "the hint for a first-time player";
  const std::string png = (std::filesystem::path(h.DataFolder()) / "item_choice.png").string();
  EXPECT_TRUE(h.SaveFramePng(png));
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
  for (float aboveBottom : {100.0f, 150.0f, 200.0f}) {
    for (int card = 0; card < 3; ++card) {
      for (size_t s = 0; s < board->slots.size(); ++s) {
        SCOPED_TRACE(testing::Message() << "card " << card << ", slot " << s << ", finger " << aboveBottom);
        host->choice->Object()->SetActive(true);
        h.Step();
        SlotSelectItemButton* button = host->choice->buttons[card].Get();
        ASSERT_NE(button, nullptr);
        VeskelSlot* slot = board->slots[s].Get();
        h.Drag(ScreenOf(button), FingerUnder(slot, aboveBottom), 8);
        EXPECT_FALSE(host->choice->Object()->ActiveSelf()) << "the choice is still open";
        ASSERT_TRUE(slot->slotItem);
        EXPECT_EQ(slot->slotItem->Asset(), button->Asset());
        host->choice->Object()->SetActive(false);
      }
    }
  }
  EXPECT_FALSE(h.Log().Contains(Engine::LogLevel::Error, ""));
}

}  // namespace
