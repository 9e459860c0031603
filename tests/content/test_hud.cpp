/*
 * Builds the HUD afresh for each test and looks at it three ways: the wiring and label sizes, the
 * layout, and a staged battle saved as pictures. The fixture's constructor works in a fixed order
 * that ends with BuildHud, which gets the canvas root and a host that already has its level. The
 * tests then read the built pieces from `hud`, drive the host or write the texts themselves, so no
 * fight has to be played.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "content/art/palette.h"
#include "content/content_fixture.h"
#include "content/hud/hud.h"
#include "content/templates.h"
#include "engine/render/camera.h"
#include "engine/render/render.h"
#include "engine/render/screen.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "harness/harness.h"
#include "ossikern/time/time_controller_manager.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "tamberlo/assets/game_settings.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/hud/active_buff_ui_item.h"
#include "tamberlo/hud/coin_popup_item.h"
#include "tamberlo/level/empty_level_controller.h"
#include "tamberlo/progress/game_data.h"

using namespace Quorvel::Tamberlo;

namespace {

using Stage = LevelSettings::StageTypes;

// The level screen as the "Level" scene will hold it: the battle camera with the charm on it, the portrait
// canvas with the HUD, and a minimal host playing a level of six stages.
class HudContentTest : public ::testing::Test {
 protected:
  HudContentTest() {
    // The layout test compares corners with plain numbers such as 1080 and 1920, so the screen
    // must have this size before the canvas is laid out.
    Engine::Screen::SetSize(1080, 1920);
    Content::RegisterTemplates();
    data->MakeInstance();
    Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
    camera = MainCamera({0, -2.5f, -10}, 6, Content::Art::Palette::kSkyHigh);
    Engine::SceneObject* canvas = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    // BuildHud receives just the canvas root and the host, yet the host must end up with this
    // helper as its coinPopupCanvas, so it has to be on the canvas before the HUD is built.
    helper = canvas->AddComponent<Quorvel::Ossikern::CanvasHelper>();
    canvasRoot = static_cast<Engine::RectTransform*>(canvas->GetTransform());
    host = Engine::SceneObject::Create("Host")->AddComponent<EmptyLevelController>();
    host->camera = camera;
    auto level = std::make_shared<LevelAsset>();
    // The battle test depends on this order: it stops at index 2, a plain encounter, with the rest
    // at 1 behind it, the chest at 3 next and the elite encounter at 4. The first entry spells out
    // std::pair to give the list its element type; the bare braces after it convert to that.
    for (auto [type, elite] : {std::pair{Stage::Encounter, false},
                               {Stage::Rest, false},
                               {Stage::Encounter, false},
                               {Stage::Chest, false},
                               {Stage::Encounter, true},
                               {Stage::Encounter, false}}) {
      LevelSettings::StageSettings s;
      s.stageType = type;
      s.encounter.isElite = elite;
      level->levelSettings.stages.push_back(s);
    }
    host->SetAsset(level);
    hud = Content::BuildHud(canvasRoot, host);
  }

  std::string Png(const char* name) const { return (std::filesystem::path(h.DataFolder()) / name).string(); }

  // Declared first so that it is built before the other members and destroyed after them; `data`
  // and `hud` go while the harness still stands.
  Testing::Harness h;
  std::shared_ptr<GameData> data = std::make_shared<GameData>();
  Engine::Camera* camera = nullptr;
  Quorvel::Ossikern::CanvasHelper* helper = nullptr;
  Engine::RectTransform* canvasRoot = nullptr;
  EmptyLevelController* host = nullptr;
  Content::Hud hud;
};

TEST_F(HudContentTest, EveryPieceTheHostFillsIsThereAndTheNumbersReadAtAGlance) {
  // Pointers to void let pieces of unrelated types share one list. The index printed on a failure
  // is the place in this list, so 4 means playerHealthBar.
  const std::vector<const void*> pieces = {hud.stageUi,
                                           hud.coinsText,
                                           hud.coinsIcon,
                                           hud.playerAttackText,
                                           hud.playerHealthBar,
                                           hud.playerHealthText,
                                           hud.playerHealthPercentageText,
                                           hud.playerDefenseText,
                                           hud.buffView,
                                           hud.playerBuffsUIItemContainer,
                                           hud.activeBuffUIItemTemplate,
                                           hud.overHeadUIContainer,
                                           hud.coinPopupContainer,
                                           hud.coinPopupTemplate};
  for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NE(pieces[i], nullptr) << i;
  EXPECT_EQ(host->coinPopupContainer.Get(), hud.coinPopupContainer);
  EXPECT_EQ(host->coinPopupTemplate.Get(), hud.coinPopupTemplate);
  EXPECT_EQ(host->coinPopupCanvas.Get(), helper);
  EXPECT_FALSE(hud.activeBuffUIItemTemplate->ActiveSelf()) << "templates wait inactive";
  EXPECT_FALSE(hud.coinPopupTemplate->ActiveSelf());

  // Numbers: bold, outlined, at least 36 canvas units (44 for the HUD's own numbers).
  std::vector<Engine::Text*> labels;
  canvasRoot->Object()->GetComponentsInChildren(labels, true);
  // The labels are searched for, not listed, so one added to the HUD later falls under the same
  // limits. The count keeps the loop from passing on an empty search.
  ASSERT_GT(labels.size(), 8u);
  for (Engine::Text* t : labels) {
    SCOPED_TRACE(t->Object()->Name());
    EXPECT_TRUE(t->bold);
    EXPECT_GE(t->outlineWidth, 4);
    EXPECT_GE(t->fontSize, 36);
  }
  for (Engine::Text* t :
       {hud.coinsText, hud.playerAttackText, hud.playerHealthPercentageText, hud.playerDefenseText})
    EXPECT_GE(t->fontSize, 44) << t->Object()->Name();
}

TEST_F(HudContentTest, BlocksStayInsideTheSafeMarginsAndApart) {
  // No frame has been stepped yet, so the layout is computed here by force; the corners read below
  // depend on it.
  Engine::Canvas::ForceUpdateCanvases();
  auto box = [](const Engine::RectTransform* rt) {
    std::array<Engine::Vector3, 4> c;
    rt->GetWorldCorners(c);
    return Engine::Rect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  };
  const Engine::Rect blocks[] = {
      box(hud.coinsText->GetRectTransform()->Parent()->Object()->GetComponent<Engine::RectTransform>()),
      box(hud.stageUi->LayoutRect()),
      box(hud.playerHealthBar->GetTransform()->Parent()->Object()->GetComponent<Engine::RectTransform>()),
      box(hud.buffView->GetComponent<Engine::RectTransform>())};
  // With 39 units kept free at the sides and the top, a block may span x from 39 to 1041 and reach
  // up to y 1881; at the bottom it only has to stay on the screen.
  for (const Engine::Rect& r : blocks) {
    EXPECT_GE(r.XMin(), 39) << r.x;
    EXPECT_LE(r.XMax(), 1080 - 39) << r.XMax();
    EXPECT_GE(r.YMin(), 0);
    EXPECT_LE(r.YMax(), 1920 - 39) << "below the top edge";
  }
  for (size_t i = 0; i < std::size(blocks); ++i)
    for (size_t j = i + 1; j < std::size(blocks); ++j) {
      const Engine::Rect &a = blocks[i], &b = blocks[j];
      // The comparisons are strict, so blocks that merely touch pass: one ending at x 500 and one
      // starting there give 500 < 500, which is false.
      const bool overlap =
          a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
      EXPECT_FALSE(overlap) << i << " and " << j;
    }
}

TEST_F(HudContentTest, ALevelScreenMidBattle) {
  // The battle and the board behind the HUD, to judge it against them.
  GameSettings::SetInstance(std::make_shared<GameSettings>());
  for (auto [id, x] : {std::pair{"hero_knight", -2.0f}, {"monster_goblin", 2.2f}})
    Engine::Instantiate(*TemplateRegistry::Get(id), {x, 0, 0}, Engine::Quaternion::Identity())
        ->SetActive(true);
  auto ground = std::make_shared<Engine::Texture>(1, 1);
  ground->SetPixel(0, 0, Engine::Color32::From(Engine::Color::White()));
  Engine::SceneObject* groundObject = Engine::SceneObject::Create("Ground");
  auto* groundSprite = groundObject->AddComponent<Engine::SpriteRenderer>();
  groundSprite->sprite = Engine::Sprite::Create(ground, 1);
  groundSprite->color = Content::Art::Palette::kGround;
  groundSprite->sortingOrder = -10;
  groundObject->GetTransform()->SetPosition({0, -2, 0});
  groundObject->GetTransform()->SetLocalScale({20, 4, 1});
  Engine::RectTransform* board = static_cast<Engine::RectTransform*>(
      Engine::SceneObject::Create<Engine::RectTransform>("Board", canvasRoot)->GetTransform());
  board->Stretch();
  // Set after Stretch to lower just the top edge: the board then covers the bottom 55 percent,
  // 1056 of 1920 units.
  board->anchorMax = {1, 0.55f};
  board->Object()->AddComponent<Engine::Image>()->color = Content::Art::Palette::kPanel;
  board->SetAsFirstSibling();

  // Stage 2 of 6: a rest behind, an encounter ahead, the elite encounter two stages on.
  host->SetCurrentStageIndex(2);
  host->StageStarted();
  hud.coinsText->text = "1250";
  hud.playerAttackText->text = "24";
  hud.playerHealthText->text = "36/120";
  hud.playerHealthPercentageText->text = "31%";
  hud.playerDefenseText->text = "5";
  // Starts above the 36/120 in the text, which is 0.3, so the later drop to 0.3 has something to
  // show.
  hud.playerHealthBar->Set(0.55f);
  h.StepSeconds(0.3f);

  for (auto [icon, stacks, elapsed] : {std::tuple{"icon_pins", 3, 1.2f}, {"icon_sword", 1, 4.5f}}) {
    auto asset = std::make_shared<SlotItemAsset>();
    asset->icon = {icon};
    asset->buffStats.duration = 6;
    auto buff = std::make_shared<CharacterController::BuffInfo>(asset);
    buff->SetNumStacks(stacks);
    buff->currentDuration = elapsed;
    Engine::SceneObject* item =
        Engine::Instantiate(*hud.activeBuffUIItemTemplate, hud.playerBuffsUIItemContainer);
    item->SetActive(true);
    item->GetComponent<ActiveBuffUIItem>()->SetInfo(buff);
  }

  auto charmAsset = std::make_shared<Charm::CharmAsset>();
  charmAsset->id = "ember";
  charmAsset->icon = {"icon_ember"};
  // The active charm must be set before the node is built: the checks below expect the node to be
  // on and to carry this charm's icon at once.
  GameData::SetActiveCharm(charmAsset);
  Charm::CharmController* charm = Content::BuildCharmNode(camera->GetTransform(), {2.7f, 5.8f, 10});
  ASSERT_TRUE(charm->Object()->ActiveSelf());
  EXPECT_EQ(charm->sprite->sprite, charmAsset->icon.Get());

  host->SpawnCoinPopup(3, {1.8f, 0.6f});
  host->SpawnCoinPopup(10, {-1.2f, 1.4f});
  host->SpawnCoinPopup(1, {0.4f, -3.5f});
  h.StepSeconds(0.25f);
  hud.playerHealthBar->Set(0.3f);  // a hit: the trailing strip shows what it took
  h.Step(3);
  std::vector<CoinPopupItem*> popups;
  hud.coinPopupContainer->Object()->GetComponentsInChildren(popups);
  ASSERT_EQ(popups.size(), 3u);
  // A multiset ignores the order of the popups yet keeps duplicates, so an amount shown twice
  // would fail. The amounts are sorted as text, which puts "10" before "3".
  std::multiset<std::string> amounts;
  for (CoinPopupItem* popup : popups) {
    std::vector<Engine::Text*> texts;
    popup->Object()->GetComponentsInChildren(texts);
    for (Engine::Text* t : texts)
      if (t->Object()->Name() == "Amount") amounts.insert(t->text);
  }
  EXPECT_EQ(amounts, (std::multiset<std::string>{"1", "10", "3"}));

  ASSERT_TRUE(h.SaveFramePng(Png("hud.png")));
  Engine::Renderer::Close();
  // Half of 1080 by 1920 in both directions, so the shape stays the same and only the scaling
  // changes. The step runs a frame at the new size before the picture is saved.
  Engine::Screen::SetSize(540, 960);  // the window scaled down on a laptop
  h.Step();
  ASSERT_TRUE(h.SaveFramePng(Png("hud_small.png")));
}

}  // namespace
