// The first level of the content set as the scripted player plays it (the level bench's road), drawn
// through a window's own device: SDL's accelerated renderer where the display offers one (under the
// virtual display, OpenGL through Mesa). Prints the main thread's CPU time of each frame's drawing, from the
// renderer's draw step to its present, at p50 and p99; the graphics driver's own threads are not counted.
//
// `--software` draws the same road off-screen at 1080 x 1920 in SDL's software renderer instead and prints
// that figure on a line of its own; `--software FOLDER` also saves the frames at 20, 60 and 100 s of play
// there, drawn by a renderer that has drawn every frame before (to compare with frame-diff).
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "bench_support.h"
#include "game_bench.h"
#include "engine/core/app.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/render/render.h"
#include "first_level.h"

namespace {

constexpr float kStep = 0.02f;
// Most steps of the road are drawn: every fourth of the bench's own and each one the player's presses take.
// Under the virtual display the driver's threads take far longer than the main thread over each frame.
constexpr int kDrawEvery = 4;

double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Two systems around the renderer's: the first notes the time as the draw step begins, the second takes
// the frame's drawing time as it ends; the heap allocations between them are counted.
struct DrawClock {
  struct Start final : Engine::System {
    DrawClock* clock;
    explicit Start(DrawClock* c) : clock(c) {}
    void OnDraw() override {
      clock->_started = ThreadSeconds();
      BenchSupport::counting = clock->counting;
    }
  };
  struct End final : Engine::System {
    DrawClock* clock;
    explicit End(DrawClock* c) : clock(c) {}
    void OnDraw() override {
      BenchSupport::counting = false;
      if (clock->counting) clock->frames.push_back((ThreadSeconds() - clock->_started) * 1000);
    }
  };
  Start start{this};
  End end{this};
  bool counting = false;

  void Attach(Engine::Renderer& renderer) {
    Engine::World::AddSystem(&start);
    Engine::World::AddSystem(&renderer);
    Engine::World::AddSystem(&end);
  }
  void Detach(Engine::Renderer& renderer) {
    Engine::World::RemoveSystem(&start);
    Engine::World::RemoveSystem(&renderer);
    Engine::World::RemoveSystem(&end);
  }

  std::vector<double> frames;  // ms

 private:
  double _started = 0;
};

// From the menu's Start to the end screen, drawn on every `every`-th of the level's own steps.
bool PlayFirstLevel(Testing::Harness& h, DrawClock& clock, Engine::Renderer& renderer, int every,
                    const char* frames) {
  double gameStart = 0, nextPicture = 20;
  long frame = 0;
  const bool played =
      FirstLevel::Play(
          h, "drawing bench", [&] { gameStart = Engine::Time::GameTimeAsDouble(); },
          [&] { clock.counting = true; },
          [&](auto step) {
            const bool drawn = frame++ % every == 0;
            if (!drawn) clock.Detach(renderer);
            step();
            if (!drawn) clock.Attach(renderer);
            if (frames && drawn && Engine::Time::GameTimeAsDouble() - gameStart >= nextPicture) {
              h.SaveFramePng(fmt::format("{}/{:03.0f}s.png", frames, nextPicture));
              nextPicture += 40;
            }
          })
          .has_value();
  clock.counting = false;
  return played;
}

std::string Unavailable() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(display && *display) && !(wayland && *wayland))
    return "no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  return "no window could open on the display";
}

}  // namespace

int main(int argc, char** argv) {
  const bool software = GameBench::ReadSwitches(argc, argv).software;
  GameBench::Configure();
  Testing::Harness h{kStep};
  DrawClock clock;
  Engine::Renderer* renderer = software ? Engine::Renderer::OpenOffscreen(1080, 1920)
                                        : Engine::Renderer::OpenWindow("Drawing bench", 1080, 1920);
  if (!renderer) {
    std::printf("accelerated drawing frame: unavailable (%s)\n", Unavailable().c_str());
    return 0;
  }
  if (!software && !renderer->IsAccelerated()) {
    Engine::Renderer::Close();
    std::printf("accelerated drawing frame: unavailable (the display offers only SDL's software renderer)\n");
    return 0;
  }
  clock.Detach(*renderer);
  clock.Attach(*renderer);
  const bool played =
      PlayFirstLevel(h, clock, *renderer, kDrawEvery, software && argc > 2 ? argv[2] : nullptr);
  clock.Detach(*renderer);
  Engine::World::Reset();
  Engine::Renderer::Close();
  if (!played) return 1;
  std::fprintf(
      stderr, "drawing bench: %zu frames drawn, %.2f allocations per drawing\n", clock.frames.size(),
      static_cast<double>(BenchSupport::allocations.load()) / static_cast<double>(clock.frames.size()));
  if (software)
    std::printf("software drawing frame: p50 %.1f ms, p99 %.1f ms at 1080 x 1920 (target 8 / 12)\n",
                BenchSupport::Percentile(clock.frames, 0.5), BenchSupport::Percentile(clock.frames, 0.99));
  else
    std::printf("accelerated drawing frame: p50 %.2f ms, p99 %.2f ms on the main thread (target 2 / 4)\n",
                BenchSupport::Percentile(clock.frames, 0.5), BenchSupport::Percentile(clock.frames, 0.99));
  return 0;
}
