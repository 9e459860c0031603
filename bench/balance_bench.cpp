// How winnable each level of the content set is: the scripted player plays it from the menu's Start to the
// end screen over a row of seeds, with a knight of the level a player would have when the level first comes
// up after a few runs, and the share of runs won is printed per level. What a won and a lost run pay on
// average goes to stderr: with the upgrade costs it says how many runs a player needs to reach a level.
//
//   bench-balance_bench [--seeds N] [--level NAME --knight L]...   (40 seeds by default)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game_bench.h"
#include "engine/core/app.h"
#include "engine/core/random.h"
#include "first_level.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/end/level_end_state.h"
#include "tamberlo/level/level_controller.h"
#include "tamberlo/progress/game_data.h"

namespace {

using namespace Quorvel::Tamberlo;
using Testing::ScriptedPlayer;

constexpr float kStep = 0.02f;

struct Target {
  std::string level;
  int levelIndex = 0;  // levels completed before it: what makes the menu's Start open it
  int knightLevel = 0;
  int targetPercent = 0;
};

enum class Outcome { Won, Lost, Stuck };

struct Run {
  Outcome outcome = Outcome::Stuck;
  int coins = 0;  // what the run paid into the player file, the end screen's bonus included
};

// A player file that has completed the levels before this one, with the knight at `knightLevel`.
void WritePlayerFile(const std::string& folder, const Target& target) {
  const nlohmann::ordered_json save = {
      {"coins", 0},
      {"gems", 0},
      {"didShowPlaceItemTutorial", true},
      {"didShowDropTutorial", true},
      {"levelsCompleted", target.levelIndex},
      {"levelMaxDay", 0},
      {"unlockedHeroes", {{{"id", "knight"}, {"owned", true}, {"level", target.knightLevel}}}},
      {"activeHero", "knight"},
      {"unlockedCharms", nlohmann::ordered_json::array()},
      {"ownedCharms", nlohmann::ordered_json::array()},
      {"activeCharm", nullptr}};
  std::ofstream(std::filesystem::path(folder) / GameManager::kPlayerFile) << save.dump(2);
}

Run PlayOnce(Testing::Harness& h, const Target& target, unsigned seed) {
  h.Restart();
  WritePlayerFile(h.DataFolder(), target);
  Engine::Random::InitState(seed);
  const std::optional<FirstLevel::Played> played = FirstLevel::Play(
      h, "balance bench", [] {}, [] {});
  LevelController* level = ScriptedPlayer::Level();
  if (!played || level->Asset()->name != target.level) return {};
  const auto* end = static_cast<const LevelEndState*>(
      (played->won ? level->levelCompletedState : level->levelFailedState).Get());
  // The end screen pays the run a frame after it opens.
  if (!ScriptedPlayer{h}.StepUntil([end] { return end->TotalsSaved(); })) return {};
  return {played->won ? Outcome::Won : Outcome::Lost, GameData::Coins()};
}

int Average(long sum, int count) {
  return count ? static_cast<int>((sum + count / 2) / count) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 40;
  std::vector<Target> targets = {{"meadow", 0, 0, 90}, {"caves", 1, 3, 50}, {"ruins", 2, 7, 50}};
  std::vector<Target> asked;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--seeds") == 0) seeds = std::max(1, std::atoi(argv[i + 1]));
    if (std::strcmp(argv[i], "--level") == 0) {
      for (const Target& t : targets)
        if (t.level == argv[i + 1]) asked.push_back(t);
    }
    if (std::strcmp(argv[i], "--knight") == 0 && !asked.empty())
      asked.back().knightLevel = std::atoi(argv[i + 1]);
  }
  if (!asked.empty()) targets = asked;

  GameBench::Configure();
  Testing::Harness h{kStep};
  int status = 0;
  for (const Target& target : targets) {
    int won = 0, lost = 0, stuck = 0;
    long wonCoins = 0, lostCoins = 0;
    for (int s = 0; s < seeds; ++s) {
      const Run run = PlayOnce(h, target, 1000u + static_cast<unsigned>(s));
      won += run.outcome == Outcome::Won;
      lost += run.outcome == Outcome::Lost;
      stuck += run.outcome == Outcome::Stuck;
      if (run.outcome == Outcome::Won) wonCoins += run.coins;
      if (run.outcome == Outcome::Lost) lostCoins += run.coins;
    }
    std::fprintf(stderr, "balance %s: %d won, paying %d coins on average; %d lost, paying %d\n",
                 target.level.c_str(), won, Average(wonCoins, won), lost, Average(lostCoins, lost));
    if (stuck) {
      std::fprintf(stderr, "balance bench: %s: %d of %d runs reached no end screen\n", target.level.c_str(),
                   stuck, seeds);
      status = 1;
    }
    std::printf("balance %s: %d%% won at knight level %d (target %d%%)\n", target.level.c_str(),
                won * 100 / seeds, target.knightLevel, target.targetPercent);
    std::fflush(stdout);
  }
  return status;
}
