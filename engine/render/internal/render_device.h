#pragma once
// One SDL renderer (a window, or a surface in memory) and the copies of textures uploaded to it.
// Engine-internal: only the drawing code talks to it.
#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/internal/shown_copies.h"

namespace Engine {

class Texture;

class RenderDevice {
 public:
  // A resizable window showing width × height logical pixels, sized to fit the desktop.
  static std::unique_ptr<RenderDevice> OpenWindow(const std::string& title, int width, int height);
  // The software renderer on an ARGB8888 surface: byte-identical output with any video driver.
  static std::unique_ptr<RenderDevice> OpenOffscreen(int width, int height);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool IsWindow() const { return _window != nullptr; }
  SDL_Renderer* Sdl() const { return _renderer; }
  bool IsAccelerated() const { return _accelerated; }

  // The uploaded copy of a texture, made or refreshed when the texture changed.
  SDL_Texture* Upload(const Texture& texture);
  // Whether every pixel of the texture's uploaded copy is opaque; false before its first upload.
  bool IsOpaque(const Texture& texture) const;
  // A texture is going away: every device drops its copy.
  static void Forget(const Texture& texture);
  // The copies of pictures as shown, where SDL's software renderer draws; none on an accelerated device,
  // which scales, tints and mirrors at no cost.
  ShownCopies* Copies() { return _copies.get(); }

  // A new frame begins with the whole target cleared.
  void BeginFrame();
  // Opaque fills wait until something other than an opaque copy is drawn, and are drawn then only where no
  // such copy covered them since: the camera's background under a full-screen picture is never drawn. Fills
  // with any transparency are blended at once, by our own blend where the frame is in memory.
  void Fill(SDL_Rect rect, SDL_Color color);
  // An opaque picture is about to be drawn over `rect` without blending.
  void Cover(SDL_Rect rect);
  // Draws the fills still waiting: call before any drawing other than Cover's copy, and at the frame's end.
  void DrawFills();

  // The frame being drawn, to blend into directly, with SDL's own drawing done (off-screen devices only;
  // none for a window).
  SDL_Surface* Frame();
  // The pixels drawn so far (off-screen devices only; none for a window).
  std::shared_ptr<Texture> ReadPixels() const;
  void Present();

 private:
  RenderDevice() = default;
  void Attach();
  struct Pending {
    SDL_Rect rect;
    SDL_Color color;
  };
  struct Uploaded {
    SDL_Texture* handle = nullptr;
    unsigned version = 0;
    int width = 0, height = 0;
    bool opaque = false;
  };
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  SDL_Surface* _surface = nullptr;
  int _width = 0;
  int _height = 0;
  bool _accelerated = false;
  std::unordered_map<const Texture*, Uploaded> _textures;
  std::unique_ptr<ShownCopies> _copies;
  // Disjoint rectangles, so their order does not matter.
  std::array<Pending, 32> _pending{};
  int _pendingCount = 0;
};

}  // namespace Engine
