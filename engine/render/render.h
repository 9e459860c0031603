#pragma once
// Drawing of a frame: cameras by depth (world sprites and particles in sorting order, then the canvases drawn
// through that camera), then the screen-overlay canvases on top. In a window, or off-screen in memory.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

struct SDL_Rect;
struct SDL_Texture;

namespace Engine {

class Camera;
class RenderDevice;
class Texture;

// World units to screen pixels (origin at the lower left): screen = world × scale + offset.
struct ScreenMapping {
  float scale = 1;
  Vector2 offset;
  Vector2 ToScreen(Vector2 world) const { return world * scale + offset; }
  Vector2 ToWorld(Vector2 screen) const { return (screen - offset) / scale; }
};

// Collects textured triangles in world units and sends them to SDL in batches of one texture and clip.
class Painter {
 public:
  Painter(RenderDevice& device, Rect screenArea);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  const ScreenMapping& Mapping() const { return _mapping; }
  void SetMapping(const ScreenMapping& m) { _mapping = m; }
  // Multiplied into every colour drawn (the 2D light, canvas group alpha).
  Color Tint() const { return _tint; }
  void SetTint(Color tint) { _tint = tint; }
  // Nothing is drawn outside this world rectangle (a rect mask), nor outside the painter's screen area.
  void SetClip(std::optional<Rect> worldRect);

  // Corners in world units in the order bottom-left, top-left, top-right, bottom-right; uv in texture
  // fractions with the origin at the texture's top-left.
  void DrawQuad(const Texture& texture, const std::array<Vector2, 4>& corners, Rect uv, Color color);
  // A convex polygon as a fan from its first point; uv as for quads.
  void DrawPolygon(const Texture& texture, std::span<const Vector2> points, std::span<const Vector2> uvs,
                   Color color);
  void FillScreen(Rect screenRect, Color color);
  void Flush();

 private:
  struct Vertex {
    float x, y;
    std::uint8_t r, g, b, a;
    float u, v;
  };
  struct Corner {
    float x, y, u, v;  // SDL pixels (rows from the top) and texture coordinates
  };
  // A convex polygon on the stack: each straight cut adds at most one corner, and a quad cut to the clip
  // and into pieces stays far below the room here.
  struct Polygon {
    static constexpr int kRoom = 32;
    std::array<Corner, kRoom> corners;
    int count = 0;
    void Add(const Corner& c) {
      if (count < kRoom) corners[count++] = c;
    }
  };
  void Use(const Texture& texture);
  Corner ToCorner(Vector2 world, Vector2 uv) const;
  // Cuts a convex polygon to the clip rectangle and adds it as a fan: SDL's software rasterizer
  // misdraws triangles that reach far outside the target.
  void AddConvex(const Polygon& polygon, Color color);
  // Adds a clipped polygon, in pieces small enough for the software rasterizer.
  void AddPiece(const Polygon& polygon, Color color);
  // An upright picture at `screen` (SDL pixels), mirrored as asked; false when a mirrored one must go through
  // the rasterizer after all.
  bool CopyRect(const Texture& texture, Rect screen, Rect uv, Color color, bool flipX, bool flipY);
  // Part of an uploaded picture at its size, at `shown` (SDL pixels): copied where opaque, blended elsewhere.
  void CopyPart(SDL_Texture* from, SDL_Rect part, SDL_Rect shown, bool opaque, SDL_Rect core);
  void ApplyClip();

  RenderDevice& _device;
  Rect _area;  // screen pixels
  ScreenMapping _mapping;
  Color _tint = Color::White();
  std::optional<Rect> _clip;  // screen pixels
  Rect _cut;                  // SDL pixels: the area and the clip together
  const Texture* _texture = nullptr;
  // Taken from the spares on construction and given back after, so a frame's painters reuse one buffer.
  std::vector<Vertex> _vertices;
  std::vector<int> _indices;
  struct Spares {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
  };
  static Spares& Spare();
};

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
