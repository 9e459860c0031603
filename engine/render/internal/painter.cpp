#include "engine/render/internal/painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/render/internal/pixel_blend.h"
#include "engine/render/internal/render_device.h"
#include "engine/render/internal/shown_copies.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

std::uint8_t Byte(float v) {
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

}  // namespace

static_assert(sizeof(SDL_Vertex) == 20 && offsetof(SDL_Vertex, color) == 8 &&
              offsetof(SDL_Vertex, tex_coord) == 12);

Painter::Spares& Painter::Spare() {
  static Spares spares;
  return spares;
}

Painter::Painter(RenderDevice& device, Rect screenArea) : _device(device), _area(screenArea) {
  _vertices.swap(Spare().vertices);
  _indices.swap(Spare().indices);
  ApplyClip();
}

Painter::~Painter() {
  Flush();
  _device.DrawFills();
  _vertices.swap(Spare().vertices);
  _indices.swap(Spare().indices);
}

void Painter::SetClip(std::optional<Rect> worldRect) {
  std::optional<Rect> screen;
  if (worldRect)
    screen = Rect::MinMax(_mapping.ToScreen(worldRect->Min()), _mapping.ToScreen(worldRect->Max()));
  _clip = screen;
  ApplyClip();
}

void Painter::ApplyClip() {
  Rect r = _area;
  if (_clip) {
    const float x0 = std::max(r.XMin(), _clip->XMin()), y0 = std::max(r.YMin(), _clip->YMin());
    const float x1 = std::min(r.XMax(), _clip->XMax()), y1 = std::min(r.YMax(), _clip->YMax());
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  _cut = {r.x, _device.Height() - r.YMax(), r.width, r.height};  // SDL counts rows from the top
}

void Painter::Use(const Texture& texture) {
  if (_texture == &texture) return;
  Flush();
  _texture = &texture;
}

Painter::Corner Painter::ToCorner(Vector2 world, Vector2 uv) const {
  const Vector2 s = _mapping.ToScreen(world);
  return {s.x, _device.Height() - s.y, uv.x, uv.y};
}

namespace {

// The part of a convex polygon on one side of an axis-aligned line: `along` picks x or y, `keepBelow` the
// side.
template <class P, class C>
void CutAt(const P& polygon, float C::*along, float at, bool keepBelow, P& out) {
  auto inside = [&](const C& c) { return keepBelow ? c.*along <= at : c.*along >= at; };
  out.count = 0;
  for (int i = 0; i < polygon.count; ++i) {
    const C& a = polygon.corners[i];
    const C& b = polygon.corners[(i + 1) % polygon.count];
    const bool ina = inside(a), inb = inside(b);
    if (ina) out.Add(a);
    if (ina != inb) {
      const float t = (at - a.*along) / (b.*along - a.*along);
      out.Add({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
    }
  }
}

// SDL's software rasterizer misreads the texture of large triangles (it showed other textures' pixels and
// crashed on some sizes), so polygons are cut into pieces no wider or taller than this many pixels.
constexpr float kMaxPieceSpan = 512;

}  // namespace

void Painter::AddConvex(const Polygon& polygon, Color color) {
  Polygon a, b;
  CutAt(polygon, &Corner::x, _cut.XMin(), false, a);
  CutAt(a, &Corner::x, _cut.XMax(), true, b);
  CutAt(b, &Corner::y, _cut.YMin(), false, a);
  CutAt(a, &Corner::y, _cut.YMax(), true, b);
  AddPiece(b, color);
}

void Painter::AddPiece(const Polygon& polygon, Color color) {
  if (polygon.count < 3) return;
  const std::span<const Corner> corners(polygon.corners.data(), polygon.count);
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Corner& c : corners) {
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  if (x1 - x0 > kMaxPieceSpan || y1 - y0 > kMaxPieceSpan) {
    const bool wide = x1 - x0 >= y1 - y0;
    float Corner::*along = wide ? &Corner::x : &Corner::y;
    const float mid = std::round(wide ? (x0 + x1) / 2 : (y0 + y1) / 2);  // on a whole pixel
    Polygon piece;
    CutAt(polygon, along, mid, true, piece);
    AddPiece(piece, color);
    CutAt(polygon, along, mid, false, piece);
    AddPiece(piece, color);
    return;
  }
  const std::uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  const int base = static_cast<int>(_vertices.size());
  for (const Corner& c : corners) _vertices.push_back({c.x, c.y, r, g, b, a, c.u, c.v});
  for (int i = 1; i + 1 < polygon.count; ++i)
    for (int k : {0, i, i + 1}) _indices.push_back(base + k);
}

namespace {

SDL_Color Bytes(Color c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// A float rectangle of SDL pixels as SDL's software renderer rounds it: each of its numbers cut to whole.
SDL_Rect Whole(float x, float y, float w, float h) {
  return {static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
}

// Drawn this faint, a picture changes no pixel by more than three steps of 255: it is not drawn.
constexpr std::uint8_t kFaintestShown = 4;

}  // namespace

void Painter::DrawQuad(const Texture& texture, const std::array<Vector2, 4>& corners, Rect uv, Color color) {
  const Color c = color * _tint;
  if (Byte(c.a) < kFaintestShown) return;
  const Corner bl = ToCorner(corners[0], {uv.XMin(), uv.YMax()}),
               tl = ToCorner(corners[1], {uv.XMin(), uv.YMin()});
  const Corner tr = ToCorner(corners[2], {uv.XMax(), uv.YMin()}),
               br = ToCorner(corners[3], {uv.XMax(), uv.YMax()});
  // Upright quads (images, labels, most sprites) are copied as rectangles: exact, and free of the
  // rasterizer's trouble with large triangles. Mirrored ones are where a mirrored copy can be kept.
  if (bl.x == tl.x && br.x == tr.x && bl.y == br.y && tl.y == tr.y && br.x != bl.x && bl.y != tl.y &&
      uv.width > 0 && uv.height > 0) {
    const bool flipX = br.x < bl.x, flipY = bl.y < tl.y;
    const float x0 = std::min(bl.x, br.x), y0 = std::min(tl.y, bl.y);
    const Rect screen{x0, y0, std::max(bl.x, br.x) - x0, std::max(tl.y, bl.y) - y0};
    if (CopyRect(texture, screen, uv, c, flipX, flipY)) return;
  }
  Use(texture);
  Polygon quad;
  for (const Corner& corner : {bl, tl, tr, br}) quad.Add(corner);
  AddConvex(quad, c);
}

bool Painter::CopyRect(const Texture& texture, Rect screen, Rect uv, Color color, bool flipX, bool flipY) {
  const float w = static_cast<float>(texture.Width()), h = static_cast<float>(texture.Height());
  // The texels under a part of the picture, at least one: a strip of a stretched texture narrower than a
  // texel (a masked plain panel past its middle is one) shows the texel it lies on.
  auto texels = [](float from, float to, float size) {
    int lo = static_cast<int>(std::lround(from * size)), hi = static_cast<int>(std::lround(to * size));
    if (hi <= lo) {
      lo = std::clamp(static_cast<int>(std::floor(from * size)), 0, static_cast<int>(size) - 1);
      hi = lo + 1;
    }
    return std::pair{lo, hi};
  };
  Flush();
  if (ShownCopies* copies = _device.Copies()) {
    // The whole picture in whole pixels, each edge on the pixel it falls in so that pictures laid edge to
    // edge (a background's tiles) leave no gap, and its part inside the clip.
    const int x0 = static_cast<int>(std::floor(screen.XMin())),
              y0 = static_cast<int>(std::floor(screen.YMin()));
    const SDL_Rect whole{x0, y0, static_cast<int>(std::floor(screen.XMax())) - x0,
                         static_cast<int>(std::floor(screen.YMax())) - y0};
    if (whole.w <= 0 || whole.h <= 0) return true;
    const int cx0 = static_cast<int>(std::lround(_cut.XMin())),
              cy0 = static_cast<int>(std::lround(_cut.YMin()));
    const SDL_Rect cut{cx0, cy0, static_cast<int>(std::lround(_cut.XMax())) - cx0,
                       static_cast<int>(std::lround(_cut.YMax())) - cy0};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&whole, &cut, &shown)) return true;
    const SDL_Color tint = Bytes(color);
    if (&texture == Texture::White().get()) {
      _device.Fill(shown, tint);
      return true;
    }
    SDL_Texture* t = _device.Upload(texture);
    if (!t) return true;
    const auto [sx0, sx1] = texels(uv.XMin(), uv.XMax(), w);
    const auto [sy0, sy1] = texels(uv.YMin(), uv.YMax(), h);
    const SDL_Rect source{sx0, sy0, sx1 - sx0, sy1 - sy0};
    const bool plain = source.w == whole.w && source.h == whole.h && !flipX && !flipY && tint.r == 255 &&
                       tint.g == 255 && tint.b == 255 && tint.a == 255;
    const SDL_Rect part{shown.x - whole.x, shown.y - whole.y, shown.w, shown.h};
    if (plain) {
      CopyPart(t, {part.x + source.x, part.y + source.y, part.w, part.h}, shown, _device.IsOpaque(texture),
               {});
      return true;
    }
    if (const ShownCopies::Copy* copy = copies->Find({&texture,
                                                      {source.x, source.y, source.w, source.h},
                                                      whole.w,
                                                      whole.h,
                                                      flipX,
                                                      flipY,
                                                      {tint.r, tint.g, tint.b, tint.a}},
                                                     texture)) {
      CopyPart(copy->handle, part, shown, copy->opaque, copy->core);
      return true;
    }
  }
  // Without a kept copy (a fade's step, a pop's size): the visible part, scaled and tinted as SDL's blit does
  // it. Where the frame is in memory our own blend draws it, several times faster; in a window SDL does, and
  // mirrored ones go through its rasterizer.
  if ((flipX || flipY) && _device.IsWindow()) return false;
  const float x0 = std::max(screen.XMin(), _cut.XMin()), x1 = std::min(screen.XMax(), _cut.XMax());
  const float y0 = std::max(screen.YMin(), _cut.YMin()), y1 = std::min(screen.YMax(), _cut.YMax());
  if (x1 <= x0 || y1 <= y0) return true;
  // A mirrored picture shows the far end of its texture at its near edge.
  auto u = [&](float x) {
    return uv.XMin() + uv.width * (flipX ? screen.XMax() - x : x - screen.x) / screen.width;
  };
  auto v = [&](float y) {
    return uv.YMin() + uv.height * (flipY ? screen.YMax() - y : y - screen.y) / screen.height;
  };
  const SDL_Rect target = Whole(x0, y0, x1 - x0, y1 - y0);
  if (&texture == Texture::White().get()) {
    // A plain rectangle: SDL fills it at memory speed, where a stretched blended copy of one pixel runs
    // SDL's slowest per-pixel blitter.
    _device.Fill(target, Bytes(color));
    return true;
  }
  SDL_Texture* t = _device.Upload(texture);
  if (!t) return true;
  const auto [sx0, sx1] = texels(std::min(u(x0), u(x1)), std::max(u(x0), u(x1)), w);
  const auto [sy0, sy1] = texels(std::min(v(y0), v(y1)), std::max(v(y0), v(y1)), h);
  const SDL_Rect source{sx0, sy0, sx1 - sx0, sy1 - sy0};
  // An opaque picture drawn unfaded covers what is under it: a plain copy gives the same pixels as a blend,
  // at a fraction of the software blitter's cost (backgrounds, boards, panels).
  const bool cover = Byte(color.a) == 255 && _device.IsOpaque(texture);
  if (cover)
    _device.Cover(target);
  else
    _device.DrawFills();
  if (!_device.IsWindow()) {
    PixelBlend::Draw(_device.Frame(),
                     {{texture.Argb().data(), texture.Width(), texture.Height()},
                      source,
                      target,
                      flipX,
                      flipY,
                      Bytes(color)},
                     target);
    return true;
  }
  if (cover) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(t, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(t, Byte(color.a));
  const SDL_FRect frame{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderCopyF(_device.Sdl(), t, &source, &frame);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  if (cover) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return true;
}

void Painter::CopyPart(SDL_Texture* from, SDL_Rect part, SDL_Rect shown, bool opaque, SDL_Rect core) {
  const int dx = shown.x - part.x, dy = shown.y - part.y;
  auto onScreen = [&](SDL_Rect r) { return SDL_Rect{r.x + dx, r.y + dy, r.w, r.h}; };
  if (opaque || core.w == 0) {
    if (opaque)
      _device.Cover(shown);
    else
      _device.DrawFills();
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(from, &mode);
    if (opaque) SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_device.Sdl(), from, &part, &shown);
    if (opaque) SDL_SetTextureBlendMode(from, mode);
    return;
  }
  // The core copied, the band above and below it and the strips beside it blended.
  constexpr int kFar = 1 << 20;  // to the copy's edge
  const int right = core.x + core.w, bottom = core.y + core.h;
  const SDL_Rect pieces[] = {{0, 0, kFar, core.y},
                             {0, bottom, kFar, kFar},
                             {0, core.y, core.x, core.h},
                             {right, core.y, kFar, core.h}};
  SDL_Rect inner;
  const bool showsCore = SDL_IntersectRect(&core, &part, &inner);
  if (showsCore) _device.Cover(onScreen(inner));
  _device.DrawFills();
  for (const SDL_Rect& piece : pieces) {
    SDL_Rect visible;
    if (!SDL_IntersectRect(&piece, &part, &visible)) continue;
    const SDL_Rect target = onScreen(visible);
    SDL_RenderCopy(_device.Sdl(), from, &visible, &target);
  }
  if (!showsCore) return;
  const SDL_Rect target = onScreen(inner);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(_device.Sdl(), from, &inner, &target);
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_BLEND);
}

void Painter::DrawPolygon(const Texture& texture, std::span<const Vector2> points,
                          std::span<const Vector2> uvs, Color color) {
  const Color c = color * _tint;
  if (Byte(c.a) < kFaintestShown || points.size() < 3 || uvs.size() != points.size()) return;
  Use(texture);
  const Corner first = ToCorner(points[0], uvs[0]);
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    Polygon triangle;
    for (const Corner& corner : {first, ToCorner(points[i], uvs[i]), ToCorner(points[i + 1], uvs[i + 1])})
      triangle.Add(corner);
    AddConvex(triangle, c);
  }
}

void Painter::FillScreen(Rect screenRect, Color color) {
  Flush();
  const Color c = color * _tint;
  const float x0 = std::max(screenRect.XMin(), _cut.XMin()), x1 = std::min(screenRect.XMax(), _cut.XMax());
  const float top = std::max(_device.Height() - screenRect.YMax(), _cut.YMin());
  const float bottom = std::min(_device.Height() - screenRect.YMin(), _cut.YMax());
  if (x1 <= x0 || bottom <= top) return;
  _device.Fill(Whole(x0, top, x1 - x0, bottom - top), Bytes(c));
}

void Painter::Flush() {
  if (!_indices.empty() && _texture) {
    SDL_Texture* t = _device.Upload(*_texture);
    _device.DrawFills();
    if (t)
      SDL_RenderGeometry(_device.Sdl(), t, reinterpret_cast<const SDL_Vertex*>(_vertices.data()),
                         static_cast<int>(_vertices.size()), _indices.data(),
                         static_cast<int>(_indices.size()));
  }
  _vertices.clear();
  _indices.clear();
  _texture = nullptr;
}

}  // namespace Engine
