#pragma once
// The drawn layers of each level's environment, back to front. Every tile repeats seamlessly along x (what
// leaves one side comes in on the other), stands on its bottom centre, and is drawn once and shared.
#include <memory>
#include <vector>

#include "content/art/draw.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

struct EnvironmentLayer {
  const char* name;
  std::shared_ptr<Engine::Sprite> tile;
  float factor;  // share of the camera's x movement the layer keeps: 0 the ground, 1 the sky
  float bottom;  // world y of the tile's lower edge; the fighters stand at y 0
  // Drawn over the tile and faded in as the light turns to night (a night sky, lit windows, glows); none
  // where the night's tint alone does.
  std::shared_ptr<Engine::Sprite> night = nullptr;
};

std::vector<EnvironmentLayer> MeadowLayers();
std::vector<EnvironmentLayer> CavesLayers();
std::vector<EnvironmentLayer> RuinsLayers();

// A picture that wraps along x: each shape is also painted one width to either side, so the tile's ends join.
// A shape that reaches past both ends is taken to repeat by itself (ridges): draw decorations apart from it.
class TilePicture {
 public:
  TilePicture(int width, int height) : _picture(width, height) {}

  int Width() const { return _picture.Width(); }
  int Height() const { return _picture.Height(); }
  void Draw(const Shape& shape, const Fill& fill, float softness = 1);
  void DrawShaded(const Shape& shape, Engine::Color base, float outline = 3);
  void DrawGlow(const Shape& shape, Engine::Color color, float radius);
  void DrawShadow(const Shape& shape, Engine::Vector2 offset = {0, -6}, float blur = 6);
  // A ridge across the whole tile at `base` pixels, with a whole number of waves so it wraps; filled below.
  Shape Ridge(float base, float amplitude, int waves, float phase) const;
  // The ridge's height at x.
  float RidgeAt(float x, float base, float amplitude, int waves, float phase) const;
  // The whole picture, for gradients.
  Shape All() const;
  std::shared_ptr<Engine::Sprite> ToSprite(float pixelsPerUnit) const {
    return _picture.ToSprite({0.5f, 0}, pixelsPerUnit);
  }

 private:
  Shape Wrapped(const Shape& shape) const;
  Picture _picture;
};

// A night sky over a `width` × `height` tile: the night gradient, stars and the moon at `moon`, in the
// colours it shows (its sprite cancels the night light's tint, see NightGlow).
std::shared_ptr<Engine::Sprite> NightSky(const char* id, int width, int height, float pixelsPerUnit,
                                         Engine::Vector2 moon, int salt);

// A steady pseudo-random number in [0, 1) for the i-th decoration, so the art is the same every run.
float Scatter(int i, int salt = 0);
Engine::Color Mix(Engine::Color a, Engine::Color b, float t);

}  // namespace Quorvel::Tamberlo::Content::Art
