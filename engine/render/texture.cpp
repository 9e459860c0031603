/*
 * Holds pictures in memory as rows of packed 32-bit colours, top row first, and loads, saves and
 * paints them. The shape and gradient builders fill a buffer of their own and hand it over through
 * SetArgb. SetPixel, SetArgb and SwapArgb raise _version with each change, and Silhouette compares
 * that number to tell whether its white copy is out of date. Create and Load write straight into a
 * texture that nobody else holds yet, so they leave the number alone. A Sprite names a pixel
 * rectangle of a texture and turns it into fractions for drawing.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/render/font.h"
#include "engine/core/log.h"
#include "engine/render/internal/render_device.h"

namespace Engine {
namespace {

std::uint8_t ToByte(float v) {
  // Clamped first, since a value outside 0..1 would wrap in the cast; rounding takes 0.5 to 128.
  return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
std::uint32_t Pack(Color32 c) {
  // Alpha is in the top byte, then red, green and blue, matching SDL's ARGB8888: (255, 128, 0, 64)
  // becomes 0x40ff8000.
  return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}
Color32 Unpack(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
          static_cast<std::uint8_t>(v >> 24)};
}

// Distance from a point to the edge of a rounded rectangle centred at the origin (negative inside).
float RoundedRectDistance(float px, float py, float halfW, float halfH, float radius) {
  // Measured from the inner rectangle whose corners are the centres of the rounding. With half
  // sizes 10 and 5 and radius 2, the point (10, 0) gives qx 2 and qy -3, so 2 + 0 - 2 = 0, on the
  // edge; the centre gives 0 - 3 - 2 = -5, the way to the nearest side.
  const float qx = std::fabs(px) - (halfW - radius);
  const float qy = std::fabs(py) - (halfH - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Coverage of each pixel by a shape given as a distance function, for one colour.
template <class Distance>
std::shared_ptr<Texture> Shape(int width, int height, Color color, Distance distance) {
  auto t = std::make_shared<Texture>(width, height);
  std::vector<std::uint32_t> px(static_cast<size_t>(std::max(0, width)) * std::max(0, height));
  Color32 c = Color32::From(color);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Sampled at the pixel's centre, relative to the middle of the picture.
      const float d = distance(x + 0.5f - width * 0.5f, y + 0.5f - height * 0.5f);
      // Gives an edge one pixel wide: distance -0.5 is fully covered, 0 is half covered and 0.5 is
      // empty.
      const float coverage = Clamp01(0.5f - d);
      px[static_cast<size_t>(y) * width + x] = Pack({c.r, c.g, c.b, ToByte(coverage * color.a)});
    }
  t->SetArgb(std::move(px));
  return t;
}

std::shared_ptr<Texture> Gradient(int width, int height, Color from, Color to, bool vertical) {
  auto t = std::make_shared<Texture>(width, height);
  std::vector<std::uint32_t> px(static_cast<size_t>(std::max(0, width)) * std::max(0, height));
  // With height 3 the rows from the top get 1, 0.5 and 0. A single row or column takes the first
  // colour, which also avoids a division by zero.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Vertical runs from the bottom row (the last one) up.
      const float f = vertical ? (height > 1 ? (height - 1 - y) / float(height - 1) : 0)
                               : (width > 1 ? x / float(width - 1) : 0);
      px[static_cast<size_t>(y) * width + x] = Pack(Color32::From(Color::Lerp(from, to, f)));
    }
  t->SetArgb(std::move(px));
  return t;
}

}  // namespace

Color32 Color32::From(Color c) {
  return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// The buffer is sized from the clamped members, so _width and _height must be declared before
// _pixels. Widening before the product keeps large sizes from overflowing an int.
Texture::Texture(int width, int height)
    : _width(std::max(0, width)),
      _height(std::max(0, height)),
      _pixels(static_cast<size_t>(_width) * _height, 0) {}

Texture::~Texture() {
  // Drawing data may be filed under a texture's address, as in ShownCopies, and a later texture
  // can be given the same address.
  RenderDevice::Forget(*this);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  auto t = std::make_shared<Texture>(width, height);
  std::fill(t->_pixels.begin(), t->_pixels.end(), Pack(Color32::From(fill)));
  return t;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) {
    Log::Error("Image could not be read: " + path + " (" + IMG_GetError() + ")");
    return nullptr;
  }
  // Whatever format the file has, the pixels must end up in the layout Pack uses, because they are
  // copied below as they are.
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (!argb) return nullptr;
  auto t = std::make_shared<Texture>(argb->w, argb->h);
  SDL_LockSurface(argb);
  // Copied row by row because a surface's pitch may be wider than its visible pixels.
  for (int y = 0; y < argb->h; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(argb->pixels) + y * argb->pitch);
    std::copy(row, row + argb->w, t->_pixels.begin() + static_cast<std::ptrdiff_t>(y) * argb->w);
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return t;
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
  return Unpack(_pixels[static_cast<size_t>(y) * _width + x]);
}

void Texture::SetPixel(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return;
  _pixels[static_cast<size_t>(y) * _width + x] = Pack(c);
  // Raised per pixel; for many changes SetArgb does it once.
  ++_version;
}

void Texture::SetArgb(std::vector<std::uint32_t> pixels) {
  // A wrong count is refused, since the other methods index the buffer by width and height.
  if (pixels.size() != _pixels.size()) {
    Log::Error("Texture pixels do not match its size");
    return;
  }
  _pixels = std::move(pixels);
  ++_version;
}

void Texture::SwapArgb(int width, int height, std::vector<std::uint32_t>& pixels) {
  width = std::max(0, width);
  height = std::max(0, height);
  if (pixels.size() != static_cast<size_t>(width) * height) {
    Log::Error("Texture pixels do not match its size");
    return;
  }
  _width = width;
  _height = height;
  // The caller gets the former pixels back in its own vector and can reuse that memory for the
  // next picture. When the size check fails, both sides stay as they were.
  _pixels.swap(pixels);
  ++_version;
}

bool Texture::SavePng(const std::string& path) const {
  // The surface borrows the pixels without copying them, so freeing it leaves the texture's buffer
  // alone. The const_cast is only there for SDL's signature; the pixels are just read.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(_pixels.data()), _width,
                                                      _height, 32, _width * 4, SDL_PIXELFORMAT_ARGB8888);
  const bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("PNG could not be written: " + path + " (" + SDL_GetError() + ")");
  SDL_FreeSurface(s);
  return ok;
}

std::shared_ptr<Texture> Texture::FilledCircle(int diameter, Color color) {
  return RoundedRect(diameter, diameter, diameter * 0.5f, color);
}

std::shared_ptr<Texture> Texture::RoundedRect(int width, int height, float radius, Color color) {
  // A larger radius would push the rounding centres past the middle: 40 × 20 with radius 50 is cut
  // to 10, which gives fully round ends.
  radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
  return Shape(width, height, color, [=](float x, float y) {
    return RoundedRectDistance(x, y, width * 0.5f, height * 0.5f, radius);
  });
}

std::shared_ptr<Texture> Texture::Outline(int width, int height, float radius, float thickness, Color color) {
  radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
  return Shape(width, height, color, [=](float x, float y) {
    const float d = RoundedRectDistance(x, y, width * 0.5f, height * 0.5f, radius);
    // With thickness 3, a point 1 inside the edge gives max(-1, -2) = -1 and is painted, while one
    // 4 inside gives max(-4, 1) = 1 and stays empty.
    return std::max(d, -d - thickness);  // inside the outer edge and outside the inner one
  });
}

std::shared_ptr<Texture> Texture::VerticalGradient(int width, int height, Color bottom, Color top) {
  return Gradient(width, height, bottom, top, true);
}

std::shared_ptr<Texture> Texture::HorizontalGradient(int width, int height, Color left, Color right) {
  return Gradient(width, height, left, right, false);
}

std::shared_ptr<Texture> Texture::Text(std::string_view text, int pixelSize, Color color, bool bold) {
  TextSettings settings;
  settings.pixelSize = pixelSize;
  settings.color = color;
  settings.bold = bold;
  auto t = TextLayout::Make(text, settings).Rasterize(0);
  if (t && color.a < 1) {
    std::vector<std::uint32_t> px = t->Argb();
    for (auto& p : px) {
      Color32 c = Unpack(p);
      c.a = ToByte(c.a / 255.0f * color.a);
      p = Pack(c);
    }
    t->SetArgb(std::move(px));
  }
  return t;
}

const std::shared_ptr<Texture>& Texture::White() {
  // One shared texture for all callers, so writing to it would change every picture drawn with it.
  static const std::shared_ptr<Texture> white = Create(1, 1, Color::White());
  return white;
}

const std::shared_ptr<Texture>& Texture::Silhouette() const {
  // Drawing an unchanged texture again returns the kept copy and touches no pixels.
  if (!_silhouette || _silhouetteVersion != _version) {
    std::vector<std::uint32_t> px = _pixels;
    // Sets red, green and blue to full and keeps alpha, so soft edges survive: 0x80ff0000 becomes
    // 0x80ffffff.
    for (auto& p : px) p |= 0x00ffffffu;
    if (!_silhouette) _silhouette = std::make_shared<Texture>(_width, _height);
    _silhouette->SetArgb(std::move(px));
    _silhouetteVersion = _version;
  }
  return _silhouette;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit, Vector2 pivot) {
  auto s = std::make_shared<Sprite>();
  // The size is read before the pointer is moved away on the next line.
  if (texture) s->rect = {0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())};
  s->texture = std::move(texture);
  // Zero or a negative value falls back to 100, so it can serve as a divisor.
  s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  s->pivot = pivot;
  return s;
}

Rect Sprite::Uv() const {
  if (!texture || texture->Width() == 0 || texture->Height() == 0) return {0, 0, 1, 1};
  const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
  // A rectangle at (64, 32) of size 64 × 64 in a 256 × 128 texture becomes (0.25, 0.25, 0.25,
  // 0.5).
  return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace Engine
