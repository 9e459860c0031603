#pragma once
// Things a canvas draws: the Graphic base, plain and filled images, and raw textures.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace Engine {

class Canvas;
class Painter;
class RectTransform;
class Texture;
struct Sprite;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // takes pointer hits inside its rectangle

  RectTransform* GetRectTransform() const;
  // The root canvas it is drawn on; none outside a canvas.
  Canvas* GetCanvas() const;

  // World units of the canvas, in the graphic's rectangle.
  virtual void Draw(Painter& painter) const = 0;
  // Inside the rectangle (edges included), for a point in the canvas's world units.
  virtual bool HitTest(Vector2 worldPoint) const;
  // The size it would like in a layout that controls it (canvas units); 0 when it has no wish.
  virtual float PreferredWidth() const { return 0; }
  virtual float PreferredHeight() const { return 0; }
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial360 0 bottom, 1 right, 2 top, 3
  // left.
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;  // none: a plain rectangle of the colour
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;  // fits the sprite inside the rectangle at its own aspect

  float FillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
  // Sizes the rectangle to the sprite's pixels.
  void SetNativeSize();

  void Draw(Painter& painter) const override;
  float PreferredWidth() const override;
  float PreferredHeight() const override;

 private:
  Rect DrawnRect() const;
  float _fillAmount = 1;
};

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;  // none: a plain rectangle of the colour
  Rect uvRect{0, 0, 1, 1};           // texture fractions, origin at the lower left

  void Draw(Painter& painter) const override;
};

}  // namespace Engine
