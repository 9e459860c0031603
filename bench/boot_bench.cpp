// The game booted headless as the app does (Content::Boot, then the frame loop) until its menu takes input,
// with the time beyond the loading minimum printed.
//
// The minimum is kept on the game clock, so a headless run at a fixed delta would skip the wait or make it
// up. Here the clock runs at real pace as in the app: each frame's delta is the wall time since the last one,
// with no sleep between frames. The wall time from the start to the first frame with the menu interactive,
// less the minimum, is then the work that does not overlap the wait: content loading and template building
// before the first frame, the menu scene built and started after the minimum, and any frame slow enough to
// hold the clock back.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "game_bench.h"
#include "content/boot.h"
#include "content/script/scripted_player.h"
#include "engine/core/app.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "harness/harness.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/menu/main_menu.h"

namespace {

using namespace Quorvel::Tamberlo;
using Clock = std::chrono::steady_clock;

constexpr double kGiveUpSeconds = 30;

double Since(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// The menu is on screen and no scene change (with its input-blocking loading view) is running.
bool MenuInteractive() {
  const GameManager* manager = GameManager::Instance();
  const Engine::Scene* active = Engine::Scenes::Active();
  return manager && !manager->IsChangingScene() && active && active->Name() == "Menu" &&
         Engine::FindObjectOfType<MainMenu>();
}

}  // namespace

int main() {
  GameBench::Configure();
  Testing::Harness h;  // a private data folder: a first start, without a player file
  const auto start = Clock::now();
  if (Content::Boot(Testing::ContentDataFolder()) != 0) {
    std::fprintf(stderr, "boot bench: the content set has faults\n");
    return 1;
  }
  const double booted = Since(start);
  auto last = Clock::now();
  double waited = 0;  // when the game clock passed the minimum
  while (!MenuInteractive() && Since(start) < kGiveUpSeconds) {
    const auto now = Clock::now();
    Engine::World::RunFrame(std::chrono::duration<float>(now - last).count());
    last = now;
    if (!waited && Engine::Time::GameTimeAsDouble() > GameManager::kMinSceneChangeSeconds)
      waited = Since(start);
  }
  const double wall = Since(start);
  if (!MenuInteractive()) {
    std::fprintf(stderr, "boot bench: no interactive menu after %.0f s\n", wall);
    return 1;
  }
  std::fprintf(stderr,
               "boot bench: content booted in %.0f ms, the minimum waited out at %.0f ms, menu interactive "
               "after %.0f ms\n",
               booted * 1000, waited * 1000, wall * 1000);
  std::printf("boot beyond minimum: %.0f ms (target 100)\n",
              (wall - GameManager::kMinSceneChangeSeconds) * 1000);
  return 0;
}
