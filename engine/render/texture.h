#pragma once
// Pictures in memory (loaded, or drawn by the project) and the sprites cut from them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

struct Color32 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  static Color32 From(Color c);
  Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
  constexpr bool operator==(const Color32&) const = default;
};

// Pixels kept in memory; the renderer uploads a copy when it first draws them (and again after a change).
// Shared by std::shared_ptr, so copied components never own a drawing resource twice.
class Texture {
 public:
  Texture(int width, int height);  // transparent
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::Clear());
  // Any file SDL_image reads; none, with a logged error, when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path);

  int Width() const { return _width; }
  int Height() const { return _height; }
  // Rows run from the top, as in image files; out-of-range reads are transparent and writes are ignored.
  Color32 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color32 c);
  // Counts changes, so uploaded copies know when they are stale.
  unsigned Version() const { return _version; }
  // False, with a logged error, when the file cannot be written.
  bool SavePng(const std::string& path) const;

  // Art drawn by the project, anti-aliased. A circle is a rounded rectangle whose radius is half its side.
  static std::shared_ptr<Texture> FilledCircle(int diameter, Color color);
  static std::shared_ptr<Texture> RoundedRect(int width, int height, float radius, Color color);
  // A ring of `thickness` pixels along the edge of a rounded rectangle (or circle).
  static std::shared_ptr<Texture> Outline(int width, int height, float radius, float thickness, Color color);
  static std::shared_ptr<Texture> VerticalGradient(int width, int height, Color bottom, Color top);
  static std::shared_ptr<Texture> HorizontalGradient(int width, int height, Color left, Color right);
  // Lettering baked into art; the markup of text labels applies.
  static std::shared_ptr<Texture> Text(std::string_view text, int pixelSize, Color color, bool bold = false);
  // One white pixel, for plain fills.
  static const std::shared_ptr<Texture>& White();

  // The same shape in white (alpha kept): hit flashes draw it over a sprite.
  const std::shared_ptr<Texture>& Silhouette() const;

  // Raw ARGB words (0xAARRGGBB), rows from the top; the renderer and the PNG writer read them.
  const std::vector<std::uint32_t>& Argb() const { return _pixels; }
  // Replaces every pixel at once (rendered text, read-back frames).
  void SetArgb(std::vector<std::uint32_t> pixels);
  // Takes a new size and its pixels by swapping buffers: `pixels` gets the old ones back, for reuse.
  void SwapArgb(int width, int height, std::vector<std::uint32_t>& pixels);

 private:
  int _width;
  int _height;
  unsigned _version = 1;
  std::vector<std::uint32_t> _pixels;
  mutable std::shared_ptr<Texture> _silhouette;
  mutable unsigned _silhouetteVersion = 0;
};

// A picture for sprites and images: a region of a shared texture with a pivot, sized in world units.
struct Sprite {
  std::shared_ptr<Texture> texture;
  Rect rect;                  // texture pixels, origin at the top-left
  Vector2 pivot{0.5f, 0.5f};  // fraction of the rect from its lower-left corner
  float pixelsPerUnit = 100;

  // The whole texture.
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100,
                                        Vector2 pivot = {0.5f, 0.5f});
  Vector2 Size() const { return {rect.width / pixelsPerUnit, rect.height / pixelsPerUnit}; }  // world units
  // The rect as texture fractions.
  Rect Uv() const;
};

}  // namespace Engine
