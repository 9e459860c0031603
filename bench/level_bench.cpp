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
#include <optional>

#include "allocation_sites.h"
#include "bench_support.h"
#include "game_bench.h"
#include "engine/core/app.h"
#include "engine/core/world.h"
#include "first_level.h"

namespace {

constexpr float kStep = 0.02f;

struct Run {
  double pace = 0;  // simulated over wall seconds
  long frames = 0;
};

void CountedFrame(float delta) {
  BenchSupport::counting = true;
  Engine::World::RunFrame(delta);
  BenchSupport::counting = false;
}

std::optional<Run> PlayFirstLevel(Testing::Harness& h) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point start;
  const std::optional<FirstLevel::Played> played = FirstLevel::Play(
      h, "level bench", [&] { start = Clock::now(); },
      [&] {
        BenchSupport::allocations = 0;
        h.SetFrameRunner(&CountedFrame);
      });
  h.SetFrameRunner(nullptr);
  if (!played) return std::nullopt;
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  std::fprintf(
      stderr, "level bench: %s after %.1f s of play in %.2f s, %.1f allocations per frame\n",
      played->won ? "won" : "lost", played->simulated, wall,
      static_cast<double>(BenchSupport::allocations.exchange(0)) / static_cast<double>(played->frames));
  return Run{played->simulated / wall, played->frames};
}

}  // namespace

int main(int argc, char** argv) {
  const bool where = GameBench::ReadSwitches(argc, argv).where;
  GameBench::Configure();
  Testing::Harness h{kStep};
  const std::optional<Run> first = PlayFirstLevel(h);
  if (!first) return 1;
  std::printf("headless level, first run drawing the art: %.0fx real time\n", first->pace);
  FirstLevel::Again(h);
  if (where) AllocationSites::Install();
  AllocationSites::recording = where;
  const std::optional<Run> again = PlayFirstLevel(h);
  if (!again) return 1;
  std::printf("headless level: %.0fx real time (target 300x)\n", again->pace);
  if (where) AllocationSites::Print(again->frames, 40);
  return 0;
}
