// The game's entry point: opens the window, boots the game from its content and runs the frame loop until the
// player closes the window.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <optional>
#include <thread>

#include "content/boot.h"
#include "engine/core/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/render.h"
#include "engine/ui/event_system.h"

namespace {
volatile std::sig_atomic_t g_quit = 0;
void OnSignal(int) {
  g_quit = 1;
}
}  // namespace

int main() {
  using namespace Engine;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  // The build copies the content beside the program; a build run from its tree can also read the source's.
  App::Configure({.dataFolderName = "tamberlo",
                  .switchPrefix = "TAMBERLO",
                  .contentFolders = {"content", TAMBERLO_CONTENT_DIR}});
  // Two copies on one data folder would undo each other's saves: the second stops before it touches a file.
  std::optional<Files::FolderLock> lock;
  try {
    lock.emplace(Files::PrivateDataFolder());
    if (!lock->Held()) {
      Log::Error("Tamberlo is already running on the data folder " + Files::PrivateDataFolder());
      return 1;
    }
  } catch (const FileError& e) {
    Log::Warning(e.what() + std::string("; a second copy of the game would not be stopped"));
  }
  const std::string content = Files::InstalledDataFolder();
  if (content.empty()) return 1;
  if (!Renderer::OpenWindow("Tamberlo")) return 1;
  EventSystem::Instance();
  Quorvel::Tamberlo::Content::Boot(Files::Combine({content, "data"}));

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!g_quit && !Input::QuitRequested()) {
    const auto frameStart = Clock::now();
    World::RunFrame(std::chrono::duration<float>(frameStart - last).count());
    last = frameStart;
    // Until the game asks for a rate, 60 frames a second.
    const int fps = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
    const auto frameTime = std::chrono::microseconds(1000000 / fps);
    std::this_thread::sleep_until(frameStart + frameTime);
  }
  World::Quit();
  Renderer::Close();
  return 0;
}
