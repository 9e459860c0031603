// The game's entry point: boots the engine and runs the frame loop until the player quits.
#include <chrono>
#include <csignal>
#include <thread>

#include "engine/log.h"
#include "engine/time.h"
#include "engine/world.h"

namespace {
volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) {
  g_quit = 1;
}
}  // namespace

int main() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  Engine::Time::SetTargetFrameRate(60);
  Engine::Log::Info("Tamberlo running an empty frame loop; press Ctrl+C to quit");
  auto last = std::chrono::steady_clock::now();
  while (!g_quit) {
    auto now = std::chrono::steady_clock::now();
    Engine::World::RunFrame(std::chrono::duration<float>(now - last).count());
    last = now;
    std::this_thread::sleep_for(std::chrono::milliseconds(1000 / Engine::Time::TargetFrameRate()));
  }
  Engine::World::Quit();
  return 0;
}
