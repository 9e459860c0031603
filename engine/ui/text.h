#pragma once
// Text labels on a canvas (DejaVu Sans through SDL2_ttf), and the number forms labels show.
#include <memory>
#include <string>

#include "engine/render/font.h"
#include "engine/core/fresh.h"
#include "engine/ui/graphic.h"

namespace Engine {

// Integers as plain decimal digits.
std::string FormatNumber(int value);
// General form with at most seven significant digits: 0.3f * 100 shows "30", 12345678 shows "1.234568e+07".
std::string FormatNumber(float value);

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// Sizes are canvas units; the label is set at the canvas's pixel scale so it stays sharp.
// Markup (when richText is on): <b>, <i>, <color=#RRGGBB>, <color=#RRGGBBAA> and <color=name> (black, white,
// red, green, blue, yellow, orange, grey).
class Text : public Graphic {
 public:
  std::string text;
  int fontSize = 36;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // breaks lines at the rectangle's width; lines may run past its bottom
  bool richText = true;
  float lineSpacing = 1;
  bool bestFit = false;  // the largest size from minSize to maxSize that fits the rectangle
  int minSize = 10;
  int maxSize = 40;
  float outlineWidth = 0;  // canvas units of line around the glyphs, so the label reads over any background
  Color outlineColor = Color::Black();

  // Unwrapped width of the text, and its height wrapped at the rectangle's width.
  float PreferredWidth() const override;
  float PreferredHeight() const override;
  // The size drawn: fontSize, or the best fit.
  int FontSizeUsed() const;
  // Where the text is drawn, in its rectangle's space: the laid-out lines placed by the alignment, which may
  // run past the rectangle.
  Rect DrawnRect() const;

  void Draw(Painter& painter) const override;

 private:
  // A text laid out with some settings and its pictures, shared by every label that shows the same text
  // the same way (pooled popups, repeated amounts): made once, and kept while a label holds it.
  class Shared;
  float PixelScale() const;
  TextSettings Settings(int size, float wrapWidthUnits) const;
  // The drawn layout, as the rectangle (which must be there) wraps it.
  const TextLayout& DrawnLayout() const;
  // The slot's layout, looked up again only when the text or the settings changed: HUD code sets the same
  // string every frame, and layouts ask for the sizes on every look.
  const TextLayout& LaidOut(std::shared_ptr<Shared>& slot, const TextSettings& s) const;
  // The last best fit, and what it was found for (the settings at size 1).
  struct Fit {
    TextSettings settings;
    std::string text;
    Vector2 rect;
    int min = 0, max = 0;
    bool valid = false;
    int size = 0;
  };
  // As drawn (wrapped at the rectangle when wrap is on), and unwrapped, for the width.
  struct Cache {
    std::shared_ptr<Shared> drawn;
    std::shared_ptr<Shared> unwrapped;
    Fit fit;
  };
  mutable Fresh<Cache> _cache;
};

}  // namespace Engine
