/*
 * Checks the widgets of the level screen by building each from bare scene objects and reading back
 * what it shows. HudTest supplies the harness, a camera, a canvas and a minimal level host; its
 * derived fixtures add a stage strip or a coin popup template. A test changes the host, the buff
 * or the bar, steps the harness and compares texts, fill amounts, positions or active flags. The
 * timing checks count on frames of 0.02 s, so 50 steps make one second. Parts are handed to a
 * widget before it is first used.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "harness/harness.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/time/time_controller_manager.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/particles/ui_particle_spawner.h"
#include "ossikern/ui/ui_manager.h"
#include "tamberlo/assets/slot_item_asset.h"
#include "tamberlo/hud/active_buff_ui_item.h"
#include "tamberlo/hud/coin_popup_item.h"
#include "tamberlo/hud/health_bar.h"
#include "tamberlo/hud/hero_panel.h"
#include "tamberlo/hud/raw_image_scroller.h"
#include "tamberlo/hud/stage_strip/stage_ui.h"
#include "tamberlo/hud/ui_overlay_spawner.h"
#include "tamberlo/level/empty_level_controller.h"

using namespace Quorvel::Tamberlo;

namespace {

using Stage = LevelSettings::StageTypes;

// A canvas at the reference size, a camera and a minimal host with a level.
class HudTest : public ::testing::Test {
 protected:
  HudTest() {
    Engine::SceneObject::Create("Time")->AddComponent<Quorvel::Ossikern::TimeControllerManager>();
    auto* cam = Engine::SceneObject::Create("Camera");
    cam->GetTransform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Engine::Camera>();
    canvas = Engine::SceneObject::Create<Engine::RectTransform>("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    canvas->AddComponent<Engine::CanvasScaler>();
    helper = canvas->AddComponent<Quorvel::Ossikern::CanvasHelper>();
    host = Engine::SceneObject::Create("Host")->AddComponent<EmptyLevelController>();
  }

  Engine::SceneObject* Widget(const char* name, Engine::SceneObject* parent) {
    return Engine::SceneObject::Create<Engine::RectTransform>(name, parent->GetTransform());
  }
  // Adds a graphic as a new child widget. Children keep the order of these calls, which some tests
  // rely on when they read a widget back.
  template <class T>
  T* Graphic(const char* name, Engine::SceneObject* parent) {
    return Widget(name, parent)->AddComponent<T>();
  }

  Testing::Harness h;
  Engine::Camera* camera = nullptr;
  Engine::SceneObject* canvas = nullptr;
  Quorvel::Ossikern::CanvasHelper* helper = nullptr;
  EmptyLevelController* host = nullptr;
};

// ---- stage strip ----

class StageStripTest : public HudTest {
 protected:
  StageStripTest() {
    Engine::SceneObject* strip = Widget("Strip", canvas);
    // The strip stays inactive until StageUi has its parts, so it is not enabled without them.
    strip->SetActive(false);
    container = static_cast<Engine::RectTransform*>(Widget("Items", strip)->GetTransform());
    // The template sits beside the Items container, not in it, so Shown() does not read it, while
    // a search through the whole strip still finds it.
    Engine::SceneObject* itemTemplate = Widget("Item", strip);
    itemTemplate->SetActive(false);
    auto* item = itemTemplate->AddComponent<StageUiItem>();
    // These names are what Shown() prints. Each icon starts hidden, so a letter in the output
    // means that the strip switched that icon on.
    auto icon = [&](const char* name) {
      Engine::SceneObject* o = Widget(name, itemTemplate);
      o->SetActive(false);
      return o;
    };
    item->encounter = icon("E");
    item->encounterElite = icon("e");
    item->rest = icon("R");
    item->chest = icon("C");
    item->spinningWheel = icon("W");
    item->current = icon("*");
    item->spacer = icon("|");
    // Created last, so that the number follows the type letter and the marks in Shown(), as in
    // "E*1".
    item->stageNumberText = Graphic<Engine::Text>("Number", itemTemplate);
    stageUi = strip->AddComponent<StageUi>();
    stageUi->SetParts({container, item});
    strip->SetActive(true);
  }

  // "ERCe": encounter, rest, chest, elite encounter ("W" a spinning wheel).
  void SetLevel(const std::string& stages) {
    auto level = std::make_shared<LevelAsset>();
    for (char c : stages) {
      LevelSettings::StageSettings s;
      s.stageType = c == 'R'   ? Stage::Rest
                    : c == 'C' ? Stage::Chest
                    : c == 'W' ? Stage::SpinningWheel
                               : Stage::Encounter;
      s.encounter.isElite = c == 'e';
      level->levelSettings.stages.push_back(s);
    }
    host->SetAsset(level);
  }

  // The strip as shown: each icon's visible type and number, "*" on the current stage, "|" for the spacer.
  std::string Shown() {
    std::string out;
    for (Engine::Transform* child : container->Children()) {
      // Inactive children are not skipped here: a surplus icon left in the container would add at
      // least a space and fail the comparison. Icons that are not needed therefore have to leave
      // the container.
      if (!out.empty()) out += ' ';
      for (Engine::Transform* part : child->Children()) {
        if (!part->Object()->ActiveSelf()) continue;
        // A text adds what it says instead of its object's name, so "Number" does not appear in
        // the result.
        if (auto* text = part->Object()->GetComponent<Engine::Text>()) {
          out += text->text;
          continue;
        }
        out += part->Object()->Name();
      }
    }
    return out;
  }

  Engine::RectTransform* container = nullptr;
  StageUi* stageUi = nullptr;
};

// The strip shows the neighbours of the current stage, a spacer and then the nearest elite
// encounter, searched from the current stage onwards. For "ERCe" at index 1 that is E1, R*2, C3,
// the spacer and e4. In "EeeR" at index 1 the current stage is itself elite, so e*2 appears again
// after the spacer, not e3. Without an elite ahead, the strip ends at the spacer. Numbers are the
// index plus one.
TEST_F(StageStripTest, ShowsPreviousCurrentNextSpacerAndTheNextEliteEncounter) {
  struct Row {
    const char* stages;
    int index;
    const char* shown;
  };
  // Each icon reads its type icons, then "*" and "|", then its number.
  const Row rows[] = {
      {"ERC", 0, "E*1 R2 |"},        {"ERC", 2, "R2 C*3 |"},         {"ERCe", 1, "E1 R*2 C3 | e4"},
      {"EeR", 1, "E1 e*2 R3 | e*2"}, {"EeeR", 1, "E1 e*2 e3 | e*2"}, {"EeR", 0, "E*1 e2 | e2"},
      {"EEEEEE", 4, "E4 E*5 E6 |"},  {"WEE", 0, "W*1 E2 |"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.stages) + " at " + std::to_string(row.index));
    SetLevel(row.stages);
    host->SetCurrentStageIndex(row.index);
    host->StageStarted();
    h.Step();  // the icons of the previous strip go at the end of the frame
    EXPECT_EQ(Shown(), row.shown);
  }
}

// Each strip is built from the icons the earlier ones left: no icon is copied again, and what an icon showed
// before does not show through.
TEST_F(StageStripTest, BuildsEachStripFromTheIconsItHas) {
  // Index 1 gives the longest strip, E1 R*2 C3 | e4, where the spacer takes an icon too. The
  // strips that follow need three, five and four icons, so these five are enough for each of them.
  SetLevel("ERCeE");
  host->SetCurrentStageIndex(1);
  host->StageStarted();
  h.Step();
  // A copy of the list, because the container's children change with each strip.
  const std::vector<Engine::Ref<Engine::Transform>> icons(container->Children().begin(),
                                                          container->Children().end());
  ASSERT_EQ(icons.size(), 5u);
  const struct {
    int index;
    const char* shown;
  } rows[] = {{4, "e4 E*5 |"}, {3, "C3 e*4 E5 | e*4"}, {0, "E*1 R2 | e4"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.index);
    host->SetCurrentStageIndex(row.index);
    host->StageStarted();
    h.Step();
    EXPECT_EQ(Shown(), row.shown);
    for (Engine::Transform* icon : container->Children())
      EXPECT_NE(std::find(icons.begin(), icons.end(), Engine::Ref<Engine::Transform>(icon)), icons.end())
          << "a new copy";
  }
  std::vector<StageUiItem*> all;
  // The search includes inactive objects, so it also finds the template and any icon set aside
  // outside the container.
  stageUi->Object()->GetComponentsInChildren(all, true);
  EXPECT_EQ(all.size(), 6u) << "the five icons and the template";
}

TEST_F(StageStripTest, FollowsTheHostOnlyWhileEnabled) {
  SetLevel("ERC");
  host->SetCurrentStageIndex(0);
  // Disabled before the first StageStarted, so the container is still empty and a strip built by
  // mistake would show.
  stageUi->Object()->SetActive(false);
  host->StageStarted();
  EXPECT_TRUE(container->Children().empty());
  stageUi->Object()->SetActive(true);
  host->StageStarted();
  // Three children for two stages: E*1, R2 and the spacer.
  EXPECT_EQ(container->Children().size(), 3u);
}

// ---- coin popups ----

class CoinPopupTest : public HudTest {
 protected:
  CoinPopupTest() {
    Engine::SceneObject* ui = Engine::SceneObject::Create("UiManager");
    // A straight line from 0 to 1, so the pop adds no overshoot of its own to the scale that the
    // tests read.
    ui->AddComponent<Quorvel::Ossikern::UiManager>()->popCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::SceneObject* popups = Widget("Popups", canvas);
    Engine::SceneObject* popupTemplate = Engine::SceneObject::Create<Engine::RectTransform>("Popup");
    popupTemplate->SetActive(false);
    auto* group = popupTemplate->AddComponent<Engine::CanvasGroup>();
    Engine::SceneObject* main = Widget("Main", popupTemplate);
    auto* text = Graphic<Engine::Text>("Amount", main);
    // The group fades the whole popup, while Main, the parent of the text, takes the scaling. The
    // root's own scale is therefore left out of the pop.
    popupTemplate->AddComponent<CoinPopupItem>()->SetParts(
        {group, text, static_cast<Engine::RectTransform*>(main->GetTransform())});
    host->camera = camera;
    host->coinPopupCanvas = helper;
    host->coinPopupContainer = static_cast<Engine::RectTransform*>(popups->GetTransform());
    host->coinPopupTemplate = popupTemplate;
    // Lays the canvas out now, because the tests read positions and scales before the first step.
    Engine::Canvas::ForceUpdateCanvases();
  }

  // The popup placed over that world point.
  CoinPopupItem* Spawn(int value, Engine::Vector2 at) {
    host->SpawnCoinPopup(value, at);
    const Engine::Vector2 placed = helper->GetCanvasPos({at.x, at.y, 0}, camera);
    for (CoinPopupItem* p : Popups())
      if (p->Object()->ActiveSelf() && p->LayoutRect()->anchoredPosition == placed) return p;
    return nullptr;
  }
  std::vector<CoinPopupItem*> Popups() {
    std::vector<CoinPopupItem*> out;
    // Includes inactive popups, so those waiting for reuse are found as well.
    host->coinPopupContainer->Object()->GetComponentsInChildren(out, true);
    return out;
  }
  static float Alpha(CoinPopupItem* p) { return p->Object()->GetComponent<Engine::CanvasGroup>()->alpha; }
  static Engine::Transform* Main(CoinPopupItem* p) { return p->GetTransform()->Children()[0]; }
  static const std::string& Amount(CoinPopupItem* p) {
    return Main(p)->Object()->GetComponentInChildren<Engine::Text>(true)->text;
  }
};

TEST_F(CoinPopupTest, PopsInRisesAHundredUnitsAndFadesThenGoesBackToItsPool) {
  CoinPopupItem* popup = Spawn(7, {1, 1});
  ASSERT_NE(popup, nullptr);
  const Engine::Vector2 placed = popup->LayoutRect()->anchoredPosition;
  const float placedY = popup->GetTransform()->Position().y;
  const float unit = host->coinPopupContainer->LossyScale().y;  // world units per canvas unit
  EXPECT_EQ(Amount(popup), "7");
  EXPECT_FLOAT_EQ(Alpha(popup), 1);
  EXPECT_FLOAT_EQ(Main(popup)->LocalScale().x, 0.3f) << "pops in from a third";

  h.StepSeconds(0.3f);
  EXPECT_GT(Alpha(popup), 0.95f) << "held while it pops, not fading from its first frame";
  h.StepSeconds(0.4f);  // shorter than the shortest flight
  ASSERT_TRUE(popup->Object()->ActiveSelf());
  // By now 0.7 s have passed: 88% of the shortest flight, 0.8 s, and 47% of the longest, 1.5 s.
  // The checks are loose enough to hold for any duration between them.
  const Engine::Vector2 mid = popup->LayoutRect()->anchoredPosition;
  EXPECT_FLOAT_EQ(mid.x, placed.x);
  EXPECT_GT(mid.y, placed.y + 30);
  EXPECT_LT(mid.y, placed.y + 100);
  EXPECT_GT(Alpha(popup), 0);
  EXPECT_GT(Main(popup)->LocalScale().x, 0.9f) << "full size within half the flight";

  int frames = 0;
  while (popup->Object()->ActiveSelf() && frames < 45) {  // 0.9 s: past the longest flight
    h.Step();
    ++frames;
  }
  EXPECT_FALSE(popup->Object()->ActiveSelf());
  EXPECT_TRUE(popup->Object()->GetComponent<Quorvel::Ossikern::PoolItem>()->released)
      << "back in its pool at once";
  // Its pool holds it where it ended: a hundred canvas units up.
  EXPECT_NEAR(popup->GetTransform()->Position().y, placedY + 100 * unit, 1e-3f * unit);
  EXPECT_FLOAT_EQ(Alpha(popup), 0);

  // The popup last ended faded out and a hundred units up, so the checks below show that a reused
  // one gets its amount, alpha and scale set anew.
  CoinPopupItem* again = Spawn(12, {-1, 0});
  EXPECT_EQ(again, popup) << "reused";
  EXPECT_EQ(Amount(again), "12");
  EXPECT_FLOAT_EQ(Alpha(again), 1);
  EXPECT_FLOAT_EQ(Main(again)->LocalScale().x, 0.3f);
}

TEST_F(CoinPopupTest, PopupsOfOneFrameFlyForTheirOwnRandomDurations) {
  std::vector<int> endFrames;
  std::vector<CoinPopupItem*> popups;
  // The points are 1 apart, so that Spawn can tell the four popups from each other.
  for (int i = 0; i < 4; ++i) popups.push_back(Spawn(i + 1, {i * 1.0f, 0}));
  for (CoinPopupItem* p : popups) ASSERT_NE(p, nullptr);
  std::vector<int> ended(popups.size(), -1);
  // At 0.02 s a frame, 0.8 s is 40 frames and 1.5 s is 75; the limit of 76 leaves one frame to
  // spare. A popup still active after the 80 frames keeps its -1 and fails the lower limit.
  for (int frame = 1; frame <= 80; ++frame) {
    h.Step();
    for (size_t i = 0; i < popups.size(); ++i)
      if (ended[i] < 0 && !popups[i]->Object()->ActiveSelf()) ended[i] = frame;
  }
  for (int frame : ended) {
    EXPECT_GE(frame, 40) << "0.8 s at least";
    EXPECT_LE(frame, 76) << "1.5 s at most";
  }
  // Two or three equal durations are allowed; all four being equal would mean that they share one.
  EXPECT_FALSE(ended[0] == ended[1] && ended[1] == ended[2] && ended[2] == ended[3]);
}

// ---- health bar ----

TEST_F(HudTest, HealthBarJumpsAndTrailsAndKeepsTheFractionInRange) {
  Engine::SceneObject* barObject = Widget("Bar", canvas);
  auto* fill = Graphic<Engine::Image>("Fill", barObject);
  auto* trail = Graphic<Engine::Image>("Trail", barObject);
  auto* bar = barObject->AddComponent<HealthBar>();
  bar->SetParts({fill, trail});

  struct Row {
    float set, value, fill;
  };
  for (const Row& row : {Row{1.2f, 1, 1}, Row{-0.1f, 0, 0}, Row{0.5f, 0.5f, 0.5f}}) {
    SCOPED_TRACE(row.set);
    bar->Set(row.set);
    EXPECT_FLOAT_EQ(bar->Value(), row.value);
    EXPECT_FLOAT_EQ(fill->FillAmount(), row.fill) << "at once";
    h.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(trail->FillAmount(), row.fill) << "trailing fill arrived";
  }

  // Settles the bar at full first, so that the fall to 0.4 starts from a known place.
  bar->Set(1);
  h.StepSeconds(0.3f);
  bar->Set(0.4f);
  EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(trail->FillAmount(), 1) << "the trail starts where it was";
  h.StepSeconds(0.1f);
  EXPECT_GT(trail->FillAmount(), 0.4f);
  EXPECT_LT(trail->FillAmount(), 0.9f) << "eased out: most of the way at half time";
  // Together with the 0.1 s above this makes 0.25 s, by which time the trail must have arrived.
  h.StepSeconds(0.15f);
  EXPECT_FLOAT_EQ(trail->FillAmount(), 0.4f);
}

// ---- buff icons ----

TEST_F(HudTest, BuffIconDrainsRadiallyOverTheStackAndCountsFromTwoStacks) {
  // The icon is looked up by this id, so the sprite has to be registered before the icon is first
  // asked for.
  TemplateRegistry::RegisterSprite("pins", [] { return std::make_shared<Engine::Sprite>(); });
  auto asset = std::make_shared<SlotItemAsset>();
  asset->icon = {"pins"};
  asset->buffStats.duration = 2;
  auto buff = std::make_shared<CharacterController::BuffInfo>(asset);

  Engine::SceneObject* iconObject = Widget("Buff", canvas);
  auto* icon = Graphic<Engine::Image>("Icon", iconObject);
  auto* radial = Graphic<Engine::Image>("Fill", iconObject);
  auto* count = Graphic<Engine::Text>("Count", iconObject);
  auto* item = iconObject->AddComponent<ActiveBuffUIItem>();
  item->SetParts({icon, radial, count});
  item->SetInfo(buff);
  // Read before any step, so SetInfo itself must have set the picture.
  EXPECT_EQ(icon->sprite, asset->icon.Get()) << "shown when set";

  struct Row {
    float elapsed;
    int stacks;
    float fill;
    const char* count;  // none: hidden
  };
  // The fill is the share of the 2 s still left: at 0.5 s it is 1 - 0.5 / 2 = 0.75, and at 2 s it
  // is 0. The last row goes back to one stack and an earlier time, so the count must hide again
  // and the fill must grow.
  const Row rows[] = {{0, 1, 1, nullptr},
                      {0.5f, 1, 0.75f, nullptr},
                      {1.5f, 2, 0.25f, "2"},
                      {2, 3, 0, "3"},
                      {0.2f, 1, 0.9f, nullptr}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.elapsed);
    // The item was given this same buff object, so it picks up the new values in the next step
    // without another SetInfo.
    buff->currentDuration = row.elapsed;
    buff->SetNumStacks(row.stacks);
    h.Step();
    EXPECT_NEAR(radial->FillAmount(), row.fill, 1e-6f);
    EXPECT_EQ(count->Object()->ActiveSelf(), row.count != nullptr);
    if (row.count) {
      EXPECT_EQ(count->text, row.count);
    }
  }
}

// The panel keeps an icon per place: fewer buffs hide the surplus, and the next buffs show in them again.
TEST_F(HudTest, HeroPanelShowsAnIconPerBuffInOrderAndHidesTheSurplus) {
  Engine::SceneObject* container = Widget("Buffs", canvas);
  Engine::SceneObject* iconTemplate = Widget("BuffTemplate", canvas);
  iconTemplate->SetActive(false);
  auto* templateItem = iconTemplate->AddComponent<ActiveBuffUIItem>();
  // Braces evaluate their parts from left to right, so Icon becomes the first child. The check
  // below depends on that, as it takes the first image it finds in each shown item.
  templateItem->SetParts({Graphic<Engine::Image>("Icon", iconTemplate),
                          Graphic<Engine::Image>("Fill", iconTemplate),
                          Graphic<Engine::Text>("Count", iconTemplate)});
  HeroPanel panel;
  panel.playerBuffsUIItemContainer = static_cast<Engine::RectTransform*>(container->GetTransform());
  panel.activeBuffUIItemTemplate = templateItem;
  // One icon is made ahead, so the rows below cover both using it and adding to it.
  panel.PrepareBuffIcons(1);

  Engine::SceneObject* heroObject = Engine::SceneObject::Create("Hero");
  heroObject->SetActive(false);  // only its list of buffs is read
  auto* hero = heroObject->AddComponent<CharacterController>();
  std::vector<std::shared_ptr<CharacterController::BuffInfo>> buffs;
  for (const char* id : {"pins", "sword", "shield"}) {
    // A sprite for each id, so that comparing pointers tells the buffs apart.
    TemplateRegistry::RegisterSprite(id, [] { return std::make_shared<Engine::Sprite>(); });
    auto asset = std::make_shared<SlotItemAsset>();
    asset->icon = {id};
    asset->buffStats.duration = 2;
    buffs.push_back(std::make_shared<CharacterController::BuffInfo>(asset));
  }
  // Each row: the hero's buffs by index; the icons shown must picture them in that order.
  for (const std::vector<int>& held : std::vector<std::vector<int>>{{0, 1}, {2}, {1, 2, 0}, {}}) {
    hero->buffs.clear();
    for (int k : held) hero->buffs.push_back(buffs[k]);
    panel.ShowBuffs(*hero);
    std::vector<const Engine::Sprite*> shown;
    for (Engine::Transform* child : container->GetTransform()->Children())
      if (child->Object()->ActiveSelf())
        shown.push_back(child->Object()->GetComponentInChildren<Engine::Image>()->sprite.get());
    std::vector<const Engine::Sprite*> expected;
    for (int k : held) expected.push_back(buffs[k]->asset->icon.Get().get());
    EXPECT_EQ(shown, expected) << held.size() << " buffs";
  }
  // The busiest row had three buffs. More children would mean that icons were added where hidden
  // ones could be used.
  EXPECT_EQ(container->GetTransform()->ChildCount(), 3) << "an icon per place at the busiest";
}

// ---- scrolling image ----

TEST_F(HudTest, RawImageScrollsByItsSpeedAndKeepsItsSize) {
  Engine::SceneObject* o = Widget("Sky", canvas);
  auto* image = o->AddComponent<Engine::RawImage>();
  image->uvRect = {0, 0, 2, 1};
  o->AddComponentWith<RawImageScroller>([](RawImageScroller& s) { s.speed = {0.5f, -0.25f}; });
  // Fifty steps make one second, so the offset equals the speed. The y offset is expected at
  // -0.25, not wrapped round to 0.75, and the tolerance covers the rounding of fifty additions.
  h.Step(50);
  EXPECT_NEAR(image->uvRect.x, 0.5f, 1e-4f);
  EXPECT_NEAR(image->uvRect.y, -0.25f, 1e-4f);
  EXPECT_FLOAT_EQ(image->uvRect.width, 2);
  EXPECT_FLOAT_EQ(image->uvRect.height, 1);
}

// ---- coin burst ----

TEST_F(HudTest, CoinBurstFliesInTheCoinLookFromThePointToTheTarget) {
  using Quorvel::Ossikern::UIParticleSpawner;
  auto* pools = Engine::SceneObject::Create("Pools")->AddComponent<Quorvel::Ossikern::PoolManager>();
  auto* spawner =
      Widget("Spawner", canvas)->AddComponentWith<UIParticleSpawner>([pools](UIParticleSpawner& s) {
        // Set in the init callback, so the spawner has its pool manager before it starts.
        s.poolManager = pools;
      });
  Engine::SceneObject* coin = Engine::SceneObject::Create<Engine::RectTransform>("Coin");
  coin->SetActive(false);
  auto* overlay = Engine::SceneObject::Create("Overlay")->AddComponent<UIOverlaySpawner>();
  overlay->spawner = spawner;
  overlay->coinData.particleTemplate = static_cast<Engine::RectTransform*>(coin->GetTransform());
  overlay->coinData.lifetime = 0.7f;
  overlay->coinData.useAttraction = true;
  overlay->coinData.attractionSettings = std::make_shared<UIParticleSpawner::AttractionSettings>();
  overlay->coinData.attractionSettings->attractionSpeedMinMax = {3, 4};
  Engine::Transform* from = Engine::SceneObject::Create("Chest")->GetTransform();
  auto* to = static_cast<Engine::RectTransform*>(Widget("CoinCounter", canvas)->GetTransform());
  Engine::Canvas::ForceUpdateCanvases();

  // The start is a plain transform in the world and the target a rect on the canvas, so this
  // covers a burst that goes from one space to the other.
  overlay->SpawnCoins(5, from, to);
  ASSERT_EQ(spawner->NumParticles(), 5);
  const auto& burst = *spawner->Particles()[0]->data;
  EXPECT_NE(&burst, &overlay->coinData) << "a request of its own";
  EXPECT_EQ(burst.count, 5);
  EXPECT_FLOAT_EQ(burst.lifetime, 0.7f);
  EXPECT_TRUE(burst.useCustomStartPosition);
  EXPECT_EQ(burst.startPosition.Get(), from);
  EXPECT_EQ(burst.attractionSettings->attractor.Get(), to);
  EXPECT_EQ(burst.attractionSettings->attractionSpeedMinMax, (Engine::Vector2{3, 4}));
  // The attraction settings are held by a shared pointer, so a plain copy of coinData would still
  // share them, and setting the target for one burst would change the look for later ones. The
  // burst needs its own copy of them too.
  EXPECT_EQ(overlay->coinData.attractionSettings->attractor.Get(), nullptr) << "the look stays as set";
}

}  // namespace
