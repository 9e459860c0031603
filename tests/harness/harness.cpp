/*
 * Gives each test a world reset to a known start and a folder on disk, then moves it on one frame
 * at a time, with every step going through RunFrame.
 */
#include "harness/harness.h"

#include <filesystem>

#include "engine/core/files.h"
#include "engine/render/render.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Testing {

Harness::Harness(float delta) : _delta(delta) {
  auto base = std::filesystem::temp_directory_path() / "tamberlo-tests";
  std::filesystem::create_directories(base);
  // mkdtemp fills in the X's in place, so the pattern must be writable, and each harness gets a
  // folder of its own.
  std::string pattern = (base / "run-XXXXXX").string();
  _dataFolder = mkdtemp(pattern.data());
  Restart();
}

void Harness::Restart() {
  Engine::World::Reset();
  Engine::Random::InitState(12345);
  Engine::Files::SetPrivateDataFolder(_dataFolder);
  _scene = Engine::Scenes::CreateEmpty("Test");
  Engine::Scenes::SetActive(_scene);
}

Harness::~Harness() {
  Engine::World::Reset();
  // A renderer the test opened itself stays open.
  if (_openedRenderer) Engine::Renderer::Close();
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(_dataFolder, ec);
}

void Harness::RunFrame() {
  if (_run)
    _run(_delta);
  else
    Engine::World::RunFrame(_delta);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame();
}

bool Harness::SaveFramePng(const std::string& path) {
  if (!Engine::Renderer::Current()) {
    Engine::Renderer::OpenOffscreen();
    _openedRenderer = true;
  }
  return Engine::Renderer::Current()->SaveFramePng(path);
}

void Harness::StepSeconds(float seconds) {
  // The slack absorbs float rounding: five steps of 0.02f sum to just under 0.1f, and would
  // otherwise cost a sixth frame.
  const double end = Engine::Time::GameTimeAsDouble() + seconds - 1e-6;
  while (Engine::Time::GameTimeAsDouble() < end) RunFrame();
}

}  // namespace Testing
