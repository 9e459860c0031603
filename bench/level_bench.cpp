// The first level of the content set played headless by the scripted player (it takes the items offered,
// drops balls, opens the chest and rests) from the menu's Start to the end screen, at a frame delta equal to
// the fixed step. Prints simulated seconds over wall seconds.
//
// The content draws each picture the first time it is shown and keeps it for the rest of the run, so the
// level is played twice from a fresh player file: the first run, which also draws the art, is reported on
// its own line; the figure is the second, the pace of play itself. `--where` prints the call sites that
// allocate during the second run's frames.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

#include "allocation_sites.h"
#include "bench_support.h"
#include "content/boot.h"
#include "content/script/scripted_player.h"
#include "engine/core/app.h"
#include "engine/core/time.h"
#include "harness/harness.h"
#include "tamberlo/game_manager.h"
#include "tamberlo/level/level_controller.h"

namespace {

using namespace Quorvel::Tamberlo;
using Testing::ScriptedPlayer;

constexpr float kStep = 0.02f;
constexpr double kGiveUpSeconds = 900;  // of game time: a level that never ends is reported, not waited out

bool AtEndScreen(const LevelController* level) {
  return ScriptedPlayer::IsCurrent(level->levelCompletedState) ||
         ScriptedPlayer::IsCurrent(level->levelFailedState);
}

bool Fail(const char* why) {
  std::fprintf(stderr, "level bench: %s\n", why);
  return false;
}

struct Run {
  double pace = 0;  // simulated over wall seconds
  long frames = 0;
};

// From the menu's Start to the end screen, on a new start of the game.
std::optional<Run> PlayFirstLevel(Testing::Harness& h) {
  ScriptedPlayer player{h};
  if (Content::Boot(Testing::ContentDataFolder()) != 0)
    return Fail("the content set has faults"), std::nullopt;
  if (!player.StepUntil(
          [] { return Engine::Scenes::GetByName("Menu") && !ScriptedPlayer::Manager()->IsChangingScene(); }))
    return Fail("the menu did not open"), std::nullopt;

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double gameStart = Engine::Time::GameTimeAsDouble();
  ScriptedPlayer::Manager()->LoadLevel();  // what the menu's Start does
  player.StepUntil([] { return ScriptedPlayer::Level() && !ScriptedPlayer::Manager()->IsChangingScene(); });
  LevelController* level = ScriptedPlayer::Level();
  if (!level) return Fail("the level did not open"), std::nullopt;
  long frames = 0;
  BenchSupport::allocations = 0;
  while (!AtEndScreen(level) && Engine::Time::GameTimeAsDouble() - gameStart < kGiveUpSeconds) {
    player.Play(true);
    BenchSupport::counting = true;
    h.Step();
    BenchSupport::counting = false;
    ++frames;
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double simulated = Engine::Time::GameTimeAsDouble() - gameStart;
  if (!AtEndScreen(level)) return Fail("no end screen after 900 s of play"), std::nullopt;
  std::fprintf(stderr, "level bench: %s after %.1f s of play in %.2f s, %.1f allocations per frame\n",
               ScriptedPlayer::IsCurrent(level->levelCompletedState) ? "won" : "lost", simulated, wall,
               static_cast<double>(BenchSupport::allocations.exchange(0)) / static_cast<double>(frames));
  return Run{simulated / wall, frames};
}

}  // namespace

int main(int argc, char** argv) {
  const bool where = argc > 1 && std::strcmp(argv[1], "--where") == 0;
  setenv("TAMBERLO_LOG", "quiet", 1);
  setenv("TAMBERLO_AUDIO", "silent", 1);
  Engine::App::Configure({.dataFolderName = "tamberlo", .switchPrefix = "TAMBERLO", .contentFolders = {}});
  Testing::Harness h{kStep};
  const std::optional<Run> first = PlayFirstLevel(h);
  if (!first) return 1;
  std::printf("headless level, first run drawing the art: %.0fx real time\n", first->pace);
  // The same level again: a fresh player file and a new start of the game, with the art already drawn.
  h.Restart();  // the game saves as it closes
  std::filesystem::remove(std::filesystem::path(h.DataFolder()) / GameManager::kPlayerFile);
  if (where) AllocationSites::Install();
  AllocationSites::recording = where;
  const std::optional<Run> again = PlayFirstLevel(h);
  if (!again) return 1;
  std::printf("headless level: %.0fx real time (target 300x)\n", again->pace);
  if (where) AllocationSites::Print(again->frames, 40);
  return 0;
}
