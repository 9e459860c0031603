// The first level of the content set played headless by the scripted player (it takes the items offered,
// drops balls, opens the chest and rests) from the menu's Start to the end screen, at a frame delta equal to
// the fixed step. Prints simulated seconds over wall seconds.
#include <chrono>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

int main() {
  setenv("TAMBERLO_LOG", "quiet", 1);
  setenv("TAMBERLO_AUDIO", "silent", 1);
  Engine::App::Configure({.dataFolderName = "tamberlo", .switchPrefix = "TAMBERLO", .contentFolders = {}});
  Testing::Harness h{kStep};
  ScriptedPlayer player{h};
  if (Content::Boot(Testing::ContentDataFolder()) != 0) {
    std::fprintf(stderr, "level bench: the content set has faults\n");
    return 1;
  }
  if (!player.StepUntil([] {
        return Engine::Scenes::GetByName("Menu") && !ScriptedPlayer::Manager()->IsChangingScene();
      })) {
    std::fprintf(stderr, "level bench: the menu did not open\n");
    return 1;
  }

  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  const double gameStart = Engine::Time::GameTimeAsDouble();
  ScriptedPlayer::Manager()->LoadLevel();  // what the menu's Start does
  player.StepUntil([] { return ScriptedPlayer::Level() && !ScriptedPlayer::Manager()->IsChangingScene(); });
  LevelController* level = ScriptedPlayer::Level();
  if (!level) {
    std::fprintf(stderr, "level bench: the level did not open\n");
    return 1;
  }
  while (!AtEndScreen(level) && Engine::Time::GameTimeAsDouble() - gameStart < kGiveUpSeconds) {
    player.Play(true);
    h.Step();
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  const double simulated = Engine::Time::GameTimeAsDouble() - gameStart;
  if (!AtEndScreen(level)) {
    std::fprintf(stderr, "level bench: no end screen after %.0f s of play\n", simulated);
    return 1;
  }
  std::fprintf(stderr, "level bench: %s after %.1f s of play in %.2f s\n",
               ScriptedPlayer::IsCurrent(level->levelCompletedState) ? "won" : "lost", simulated, wall);
  std::printf("headless level: %.0fx real time (target 300x)\n", simulated / wall);
  return 0;
}
