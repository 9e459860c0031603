#pragma once
// Text set in DejaVu Sans through SDL2_ttf: markup, line breaking, measuring and drawing into a texture.
// Markup: <b>..</b>, <i>..</i>, <color=#RRGGBB>..</color> (or #RRGGBBAA, or a name such as green); other text
// in angle brackets stays.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Engine {

class Texture;

struct TextSettings {
  int pixelSize = 14;
  Color color = Color::White();  // of the text outside colour tags
  bool bold = false;
  bool richText = true;
  float wrapWidth = -1;  // pixels; below 0 lines only break at newlines
  float lineSpacing = 1;
  float outline = 0;  // pixels of line drawn around the glyphs, widening the picture on every side
  Color outlineColor = Color::Black();
};

// Lines of styled runs, measured in pixels at the settings' size.
struct TextLayout {
  struct Run {
    std::string text;
    Color color;
    bool bold = false;
    bool italic = false;
    float x = 0;  // from the start of its line
    float width = 0;
    int line = 0;
  };
  std::vector<Run> runs;
  std::vector<float> lineWidths;
  float width = 0;  // the widest line
  float height = 0;
  float lineStep = 0;  // pixels from one line's top to the next
  int pixelSize = 0;
  float outline = 0;  // included in width and height, on both sides
  Color outlineColor;

  static TextLayout Make(std::string_view text, const TextSettings& settings);
  // The same into a layout kept by the caller, reusing its room: text that changes every frame.
  static void Make(std::string_view text, const TextSettings& settings, TextLayout& into);
  // Each line placed by `alignX` (0 left, 0.5 centre, 1 right) across the widest line; none for empty text.
  std::shared_ptr<Texture> Rasterize(float alignX) const;
  // The same into `picture`, which is drawn again in place when nothing else holds it.
  void Rasterize(float alignX, std::shared_ptr<Texture>& picture) const;
};

}  // namespace Engine
