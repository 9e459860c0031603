#pragma once
// Drawing of a frame: cameras by depth (world sprites and particles in sorting order, then the canvases drawn
// through that camera), then the screen-overlay canvases on top. In a window, or off-screen in memory. The
// painter (internal/painter.h) draws each piece.
#include <memory>
#include <string>

#include "engine/core/world.h"

namespace Engine {

class Camera;
class RenderDevice;
class Texture;

class Renderer final : public System {
 public:
  // A resizable window of width × height logical pixels (portrait 1080 × 1920 by default), scaled to fit
  // the desktop. The screen size follows it. None, with a logged error naming what is missing, when no window
  // can be seen: without a display it fails rather than draw unseen on an invisible driver.
  static Renderer* OpenWindow(const std::string& title, int width = 1080, int height = 1920);
  // The same drawing into memory, for tests, screenshots and headless runs.
  static Renderer* OpenOffscreen(int width = 1080, int height = 1920);
  static Renderer* Current();
  static void Close();
  ~Renderer() override;

  int Width() const;
  int Height() const;
  bool IsWindow() const;
  // Drawn by the graphics device (SDL's accelerated renderer) rather than by SDL's software renderer.
  bool IsAccelerated() const;

  // Draws the scenes as they are now into a picture of the screen's size.
  std::shared_ptr<Texture> CaptureFrame();
  bool SaveFramePng(const std::string& path);
  // One camera alone (its world and the canvases drawn through it) at width × height pixels; the
  // camera's pixel rect is the picture while it draws. Works without an open renderer too.
  static std::shared_ptr<Texture> RenderCamera(Camera& camera, int width, int height);

  void OnDraw() override;

 private:
  explicit Renderer(std::unique_ptr<RenderDevice> device);
  static Renderer* Install(std::unique_ptr<RenderDevice> device);
  std::unique_ptr<RenderDevice> _device;
};

}  // namespace Engine
