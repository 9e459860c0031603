#pragma once
// What draws shapes, sprites, texts and pictures into a frame: textured triangles and upright copies, on the
// device the renderer opened. Engine-internal: sprites, particles and graphics draw through it.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/screen.h"

struct SDL_Rect;
struct SDL_Texture;

namespace Engine {

class RenderDevice;
class Texture;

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

}  // namespace Engine
