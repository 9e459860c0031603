// Frame times of the first level as a player plays it: the content set booted on a new start of the game,
// the scripted player pressing inside the screen from the menu's Start to the end screen (offers placed on
// the board, balls dropped whenever a drop is ready, drops bought when the coins allow, the chest opened, a
// rest taken), at the game's 60 frames a second. Every frame of the level counts, those of the presses and
// drags included, as the process's CPU time, so a machine busy with other work does not stretch them.
//
// The level is played twice from a fresh player file. The first run is drawn off-screen at 1080 x 1920;
// the content draws each picture the first time it is shown, so that run also pays for the art. The second
// runs with drawing off and gives the headless frame and the allocations per frame over the whole level.
// `--where` names the call sites that allocate in the second run; `--no-drawing` plays the first run
// headless and prints no drawn figure.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "allocation_sites.h"
#include "bench_support.h"
#include "game_bench.h"
#include "engine/core/app.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "first_level.h"

namespace {

constexpr float kDelta = 1.0f / 60;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Milliseconds of each frame of the run under way; room for the longest level, so timing allocates nothing.
std::vector<double> frameMs;

void TimedFrame(float delta) {
  const double start = CpuSeconds();
  BenchSupport::counting = true;
  Engine::World::RunFrame(delta);
  BenchSupport::counting = false;
  frameMs.push_back((CpuSeconds() - start) * 1000);
}

struct Figures {
  double p50 = 0, p99 = 0;
  double allocations = 0;  // per frame
  long frames = 0;
};

std::optional<Figures> PlayFirstLevel(Testing::Harness& h, bool drawn) {
  frameMs.clear();
  const std::optional<FirstLevel::Played> played = FirstLevel::Play(
      h, "level frame bench", [] {},
      [&] {
        if (drawn) Engine::Renderer::OpenOffscreen(1080, 1920);
        BenchSupport::allocations = 0;
        h.SetFrameRunner(&TimedFrame);
      });
  h.SetFrameRunner(nullptr);
  if (drawn) Engine::Renderer::Close();
  if (!played) return std::nullopt;
  std::fprintf(stderr, "level frame bench: %s after %.1f s of play, %ld frames%s\n",
               played->won ? "won" : "lost", played->simulated, static_cast<long>(frameMs.size()),
               drawn ? ", drawn" : "");
  const auto frames = static_cast<long>(frameMs.size());
  return Figures{BenchSupport::Percentile(frameMs, 0.5), BenchSupport::Percentile(frameMs, 0.99),
                 static_cast<double>(BenchSupport::allocations.exchange(0)) / static_cast<double>(frames),
                 frames};
}

}  // namespace

int main(int argc, char** argv) {
  const GameBench::Switches switches = GameBench::ReadSwitches(argc, argv);
  const bool where = switches.where, drawing = switches.drawing;
  GameBench::Configure();
  frameMs.reserve(static_cast<size_t>(FirstLevel::kGiveUpSeconds / kDelta) + 1000);
  Testing::Harness h{kDelta};
  const std::optional<Figures> drawn = PlayFirstLevel(h, drawing);
  if (!drawn) return 1;
  FirstLevel::Again(h);
  if (where) AllocationSites::Install();
  AllocationSites::recording = where;
  const std::optional<Figures> plain = PlayFirstLevel(h, false);
  if (!plain) return 1;
  std::printf("level frame: p50 %.3f ms, p99 %.3f ms (target 0.05 / 0.25)\n", plain->p50, plain->p99);
  if (drawing)
    std::printf("level drawing frame: p50 %.1f ms, p99 %.1f ms (target 8 / 12)\n", drawn->p50, drawn->p99);
  std::printf("level allocations per frame: %.2f (target 0)\n", plain->allocations);
  if (where) AllocationSites::Print(plain->frames, 40);
  return 0;
}
