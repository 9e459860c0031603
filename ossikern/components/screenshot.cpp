#include "ossikern/components/screenshot.h"

#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace Quorvel::Ossikern {
namespace {
// True once the picture is in the folder, made when missing.
bool SaveInto(const Engine::Texture& picture, const std::string& folder, const std::string& fileName) {
  try {
    if (!Engine::Files::DirectoryExists(folder)) Engine::Files::CreateDirectory(folder);
  } catch (const Engine::FileError& e) {
    Engine::Log::Warning(e.what(), "Screenshot");
    return false;
  }
  return picture.SavePng(Engine::Files::Combine({folder, fileName}));
}
}  // namespace

void Screenshot::OnEnable() {
  if (MakeScreenshotOnEnable) MakeScreenshot(Engine::Camera::Main());
}

void Screenshot::MakeScreenshot(Engine::Camera* camera) {
  if (!camera) {
    Engine::Log::Error("Screenshot has no camera to capture", Name());
    return;
  }
  const std::string fileName = "capture_" + std::to_string(Engine::Files::LocalTimeTicks()) + ".png";
  const int width = camera->PixelWidth() * scale;
  const int height = camera->PixelHeight() * scale;
  // Freed on leaving: a capture must not keep a full-size picture alive.
  const std::shared_ptr<Engine::Texture> picture = Engine::Renderer::RenderCamera(*camera, width, height);
  if (!picture) {
    Engine::Log::Error(
        "Screenshot could not render " + std::to_string(width) + " x " + std::to_string(height), Name());
    return;
  }
  const std::string beside = Engine::Files::ParentFolder(Engine::Files::InstalledDataFolder());
  for (const std::string& base : {beside, Engine::Files::PrivateDataFolder()})
    if (SaveInto(*picture, Engine::Files::Combine({base, "Recordings"}), fileName)) return;
  Engine::Log::Error("Screenshot could not be written: " + fileName, Name());
}

}  // namespace Quorvel::Ossikern
