/*
 * Checks the scenery twice: as bare templates, by comparing tile pixels and sorting orders, and in
 * whole levels started through the menu, by rendering frames and counting colours. The case table
 * drives both. For a level, the fixture boots the game and waits for the menu, then the test sets
 * the progress, loads the level and lets the hero walk in. Daytime checks come before SetNight,
 * because the same running level is then used to watch the night art fade in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "content/boot.h"
#include "content/content_fixture.h"
#include "content/environments/night_glow.h"
#include "content/environments/parallax_follow.h"
#include "content/templates.h"
#include "engine/core/files.h"
#include "engine/render/camera.h"
#include "engine/render/light2d.h"
#include "engine/render/render.h"
#include "engine/render/sprite_renderer.h"
#include "harness/harness.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/backdrop/bg_controller.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/level_controller.h"
#include "tamberlo/progress/game_data.h"

using namespace Quorvel::Tamberlo;

namespace {

// The content set's levels in play order, with their environments.
struct Case {
  // Given to the game as the number of levels completed, so 0 opens meadow and 2 opens ruins.
  int levelIndex;
  const char* level;
  // Template id, used by the template test; the scene test takes the environment from the loaded
  // level.
  const char* environment;
};
constexpr Case kCases[] = {
    {0, "meadow", "environment_meadow"},
    {1, "caves", "environment_caves"},
    {2, "ruins", "environment_ruins"},
};

// GoogleTest finds this by name and prints the level for a failing case instead of the struct's
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.level;
}

// The order matters to callers: the front row is taken as the sky and the last as the ground.
std::vector<BgController*> Rows(Engine::SceneObject& environment) {
  std::vector<BgController*> rows;
  environment.GetComponentsInChildren(rows, true);
  return rows;
}

// Mean difference of two pixel columns, over the four channels.
float ColumnDifference(const Engine::Texture& t, int a, int b) {
  // The result runs from 0 for equal columns to 1 for opposite ones. Columns that differ by 10 in
  // red, green and blue throughout, with equal alpha, give 30 / 1020, about 0.029. The texture
  // must be at least one pixel high.
  float sum = 0;
  for (int y = 0; y < t.Height(); ++y) {
    const Engine::Color32 p = t.GetPixel(a, y), q = t.GetPixel(b, y);
    sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
  }
  return sum / (4 * 255.0f * t.Height());
}

TEST(EnvironmentTemplateTest, EachEnvironmentHasLayeredRowsOfModestTilesThatJoinSeamlessly) {
  Testing::Harness h;
  Content::RegisterTemplates();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.environment);
    Engine::SceneObject* environment = TemplateRegistry::Get(c.environment);
    ASSERT_NE(environment, nullptr);
    const std::vector<BgController*> rows = Rows(*environment);
    ASSERT_GE(rows.size(), 4u) << "sky, far, near and ground at least";
    // Starts below any order the rows are expected to use. The comparison is strict, so two rows
    // sharing an order fail.
    int lastOrder = -1000;
    for (BgController* row : rows) {
      SCOPED_TRACE(row->Object()->Name());
      BgLayer* tile = row->templateLayer1.Get();
      ASSERT_NE(tile, nullptr);
      auto* renderer = tile->Object()->GetComponent<Engine::SpriteRenderer>();
      ASSERT_TRUE(renderer && renderer->sprite && renderer->sprite->texture);
      EXPECT_GT(renderer->sortingOrder, lastOrder) << "rows draw back to front";
      EXPECT_LT(renderer->sortingOrder, -20) << "behind the board and the fighters";
      lastOrder = renderer->sortingOrder;
      const Engine::Texture& texture = *renderer->sprite->texture;
      EXPECT_LE(texture.Width(), 512);
      EXPECT_LE(texture.Height(), 512);
      EXPECT_FLOAT_EQ(tile->Width(), renderer->sprite->Size().x) << "copies are placed edge to edge";
      // The step across the seam is no larger than a step between neighbouring columns inside the tile.
      const int w = texture.Width();
      const float seam = ColumnDifference(texture, w - 1, 0);
      // The larger of the steps at the tile's two edges serves as the measure of its normal
      // detail.
      const float inside = std::max(ColumnDifference(texture, 0, 1), ColumnDifference(texture, w - 2, w - 1));
      EXPECT_LT(seam, 0.02f) << "the tile's ends join";
      // The limit grows with the tile's detail: a flat edge allows 0.004, an inside step of 0.004
      // allows 0.014. From 0.0064 upward the fixed limit of 0.02 above is the tighter one.
      EXPECT_LE(seam, 2.5f * inside + 0.004f) << "the tile's ends join";
    }
    // The ground may have no follower at all or one with factor 0, while the sky must have one
    // with factor 1.
    auto* ground = rows.back()->Object()->GetComponent<Content::ParallaxFollow>();
    EXPECT_TRUE(!ground || ground->factor == 0) << "the front row is the ground the fighters stand on";
    auto* sky = rows.front()->Object()->GetComponent<Content::ParallaxFollow>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->factor, 1) << "the back row holds still on screen";
  }
}

// Each level of the content set opened from the menu's start, its environment behind the battle.
class EnvironmentSceneTest : public ::testing::TestWithParam<Case> {
 protected:
  EnvironmentSceneTest() {
    // GoogleTest's fatal assertions cannot be used in a constructor, so a failed boot is recorded
    // and the test body still runs.
    EXPECT_EQ(Content::Boot(ContentDataFolder()), 0);
    EXPECT_TRUE(StepUntil([] { return Engine::Scenes::GetByName("Menu") && !Manager()->IsChangingScene(); }));
  }
  ~EnvironmentSceneTest() override { Engine::Renderer::Close(); }

  static GameManager* Manager() { return GameManager::Instance(); }
  bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step.
    for (float t = 0; t < seconds; t += h.Delta()) {
      if (done()) return true;
      h.Step();
    }
    return done();
  }
  // Distinct colours (5 bits a channel) in a band of the frame (percent of its height from the top, and of
  // its width from the left), and the largest share of one.
  static std::pair<size_t, float> Colours(const Engine::Texture& frame, int top, int bottom, int left = 0,
                                          int right = 100) {
    std::set<unsigned> colours;
    std::vector<int> counts(1 << 15);
    int total = 0, most = 0;
    for (int y = frame.Height() * top / 100; y < frame.Height() * bottom / 100; ++y)
      for (int x = frame.Width() * left / 100; x < frame.Width() * right / 100; ++x) {
        const Engine::Color32 p = frame.GetPixel(x, y);
        // Packs the top five bits of each channel into 15 bits, which always fits the 32768
        // counters. For example, 255, 128, 0 becomes 31, 16, 0 and the key 32256. Alpha is
        // ignored.
        const unsigned key = (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3);
        colours.insert(key);
        most = std::max(most, ++counts[key]);
        ++total;
      }
    // The band must hold at least one pixel, since the share divides by the total.
    return {colours.size(), static_cast<float>(most) / total};
  }
  void ExpectRowsCoverTheView(LevelController& level) {
    Engine::Camera* camera = Engine::Camera::Main();
    // Opposite corners of the viewport give the world x of the view's left and right edges.
    const float left = camera->ViewportToWorldPoint({0, 0, 0}).x,
                right = camera->ViewportToWorldPoint({1, 1, 1}).x;
    for (BgController* row : Rows(*level.environment.Get())) {
      SCOPED_TRACE(row->Object()->Name());
      // Guards front() and back() below. A failure here leaves this helper only, and the test goes
      // on.
      ASSERT_FALSE(row->Layer1().empty());
      // Relies on the tiles being listed from left to right: the first must reach the left edge,
      // the last the right edge, and the loop checks that neighbours meet.
      EXPECT_LE(row->Layer1().front()->MinX(), left);
      EXPECT_GE(row->Layer1().back()->MaxX(), right);
      for (size_t i = 1; i < row->Layer1().size(); ++i)
        EXPECT_NEAR(row->Layer1()[i]->MinX(), row->Layer1()[i - 1]->MaxX(), 1e-3f)
            << "no gap before tile " << i;
    }
  }
  void ExpectDrawnView(const char* moment) {
    SCOPED_TRACE(moment);
    auto frame = Engine::Renderer::RenderCamera(*Engine::Camera::Main(), 270, 480);
    ASSERT_NE(frame, nullptr);
    // At 480 pixels high the band covers pixel rows 38 to 200.
    const auto [colours, share] = Colours(*frame, 8, 42);  // the battle strip under the top bar
    EXPECT_GE(colours, 60u) << "layered scenery, not a flat colour";
    EXPECT_LT(share, 0.35f) << "no one colour fills the strip";
    // Beside and below the board the cabinet's rails and lattice, not the camera's empty background.
    for (auto [left, right] : {std::pair{0, 9}, std::pair{91, 100}}) {
      // In a frame 270 pixels wide these are strips of 24 and 25 columns at the two sides.
      const auto [margin, flat] = Colours(*frame, 60, 98, left, right);
      EXPECT_GE(margin, 6u) << "the board's margin from " << left << " %";
      EXPECT_LT(flat, 0.9f) << "the board's margin from " << left << " %";
    }
    EXPECT_GE(Colours(*frame, 96, 100, 20, 80).first, 3u) << "under the board";
    EXPECT_TRUE(h.SaveFramePng(
        Engine::Files::Combine({h.DataFolder(), std::string(GetParam().level) + "_" + moment + ".png"})));
  }

  // How far the night pictures over the rows' tiles show: the least among them, or -1 when there are none.
  static float NightShown(LevelController& level) {
    // The least alpha is kept, so a single picture lagging behind the others shows up. The -1 for
    // no pictures equals neither 0 nor 1, so an environment without night art fails the day check
    // as well as the night one.
    float least = -1;
    for (Content::NightGlow* night : Engine::FindObjectsOfType<Content::NightGlow>()) {
      // Night pictures outside this level's environment are left out.
      if (!night->GetTransform()->IsChildOf(level.environment->GetTransform())) continue;
      const float a = night->GetComponent<Engine::SpriteRenderer>()->color.a;
      least = least < 0 ? a : std::min(least, a);
    }
    return least;
  }

  Testing::Harness h;
};

TEST_P(EnvironmentSceneTest, TheLevelShowsItsEnvironmentBehindTheBattleByDayAndNight) {
  // Must come before LoadLevel, which takes no level argument; the completed count selects the
  // level.
  GameData::SetLevelsCompleted(GetParam().levelIndex);
  Manager()->LoadLevel();
  ASSERT_TRUE(StepUntil([] { return !Manager()->IsChangingScene(); }));
  auto* level = dynamic_cast<LevelController*>(LevelControllerBase::Current());
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->Asset()->name, GetParam().level);
  ASSERT_TRUE(level->environment);
  h.StepSeconds(4);  // the walk-in: the camera has moved on with the hero
  ExpectRowsCoverTheView(*level);
  ExpectDrawnView("day");
  EXPECT_EQ(NightShown(*level), 0) << "no night art by day";
  level->SetNight(true);
  // Half a second must land partway through the fade, and 1.2 seconds in total must complete it,
  // to exactly 1.
  h.StepSeconds(0.5f);
  const float dusk = NightShown(*level);
  EXPECT_GT(dusk, 0.2f) << "the night art fades in with the light";
  EXPECT_LT(dusk, 0.8f);
  h.StepSeconds(0.7f);
  EXPECT_EQ(NightShown(*level), 1) << "drawn night, not only a tint";
  for (Content::NightGlow* night : Engine::FindObjectsOfType<Content::NightGlow>()) {
    // The sprite's colour times the global tint must come to 1: a tint of 0.5 in red, say, needs a
    // sprite red of 2. Red and blue are compared.
    const Engine::Color shown =
        night->GetComponent<Engine::SpriteRenderer>()->color * Engine::Light2D::GlobalTint();
    EXPECT_NEAR(shown.r, 1, 0.01f) << "night art shows its own colours, the tint cancelled";
    EXPECT_NEAR(shown.b, 1, 0.01f) << "night art shows its own colours, the tint cancelled";
  }
  ExpectDrawnView("night");
}

INSTANTIATE_TEST_SUITE_P(ContentSet, EnvironmentSceneTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           // Becomes the end of the test's name, so it must be unique and made of
                           // letters, digits or underscores.
                           return std::string(info.param.level);
                         });

}  // namespace
