/*
 * Gives the game's tests a common base: a fixture that publishes empty settings and fresh game
 * data, builders for assets to put into them, and an analytics service that turns events into
 * text. The fixture's constructor runs before that of a derived fixture, which can therefore fill
 * Settings() in its own constructor.
 */
#pragma once
// Small content for the game's tests: heroes, charms and levels made in code and published as the settings.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/analytics.h"
#include "engine/core/files.h"
#include "harness/harness.h"
#include "tamberlo/assets/game_settings_asset.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/charm/charm_asset.h"
#include "tamberlo/level/data/level_asset.h"
#include "tamberlo/progress/game_data.h"

namespace TamberloTesting {

using namespace Quorvel::Tamberlo;

// Analytics that write each stage start and finish as a line into `lines`, and keep the upgrades.
struct LineAnalytics : Engine::IAnalytics {
  explicit LineAnalytics(std::vector<std::string>* into) : lines(into) {}

  // Not owned: the vector must outlive the service, which writes to it on each stage start and
  // finish.
  std::vector<std::string>* lines;
  std::vector<std::tuple<std::string, std::string, int>> upgrades;

  void Initialize() override {}
  void StageStart(std::string_view level, std::string_view stage, std::string_view extra) override {
    lines->push_back("stage " + std::string(level) + " " + std::string(stage) + " [" + std::string(extra) +
                     "]");
  }
  // Finish(true, 420, "first") gives "finish first won 420". A score of INT_MAX becomes 2147483648
  // as a float, one more than an int holds.
  void Finish(bool success, float score, std::string_view level) override {
    lines->push_back("finish " + std::string(level) + " " + (success ? "won " : "lost ") +
                     std::to_string(static_cast<long long>(score)));  // a run at the top rounds up past int
  }
  void Upgrade(std::string_view category, std::string_view name, int level) override {
    upgrades.emplace_back(category, name, level);
  }
};

inline std::shared_ptr<HeroAsset> Hero(std::string id, int unlockLevel = 0, int unlockDay = 0,
                                       int gemsCost = 0) {
  auto h = std::make_shared<HeroAsset>();
  // The id is copied here and into heroName before the move below empties it.
  h->name = id;
  h->heroName = "Hero " + id;
  h->id = std::move(id);
  h->unlockLevel = unlockLevel;
  h->unlockDay = unlockDay;
  h->gemsCost = gemsCost;
  return h;
}

inline std::shared_ptr<Charm::CharmAsset> CharmOf(std::string id, int unlockLevel = 0, int unlockDay = 0,
                                                  int coinsCost = 0) {
  auto c = std::make_shared<Charm::CharmAsset>();
  c->name = id;
  c->id = std::move(id);
  c->unlockLevel = unlockLevel;
  c->unlockDay = unlockDay;
  c->coinsCost = coinsCost;
  return c;
}

inline std::shared_ptr<LevelAsset> Level(std::string name, int stages = 1) {
  auto l = std::make_shared<LevelAsset>();
  l->name = std::move(name);
  l->levelSettings.stages.resize(stages);
  return l;
}

class GameTest : public ::testing::Test {
 protected:
  GameTest() {
    data->MakeInstance();
    // Hands over the settings object that Settings() edits, so a test can still change the content
    // afterwards.
    GameSettings::SetInstance(asset->settings);
  }

  GameSettings& Settings() { return *asset->settings; }
  std::string PlayerFile() const { return Engine::Files::Combine({h.DataFolder(), "player.txt"}); }
  // Replaces the whole file. The temporary stream closes at the end of the statement, so the text
  // can be read back at once.
  void WritePlayerFile(const std::string& text) const {
    std::ofstream(PlayerFile(), std::ios::binary) << text;
  }
  // A file that cannot be opened reads as an empty string.
  std::string ReadFile(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Declared first, so the harness exists before the asset and the data and is destroyed after
  // them.
  Testing::Harness h;
  std::shared_ptr<GameSettingsAsset> asset = std::make_shared<GameSettingsAsset>();
  std::shared_ptr<GameData> data = std::make_shared<GameData>();
};

}  // namespace TamberloTesting
