#include "engine/ui/text.h"

#include <cmath>
#include <cstdio>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.pixelSize == b.pixelSize && a.color == b.color && a.bold == b.bold && a.richText == b.richText &&
         a.wrapWidth == b.wrapWidth && a.lineSpacing == b.lineSpacing && a.outline == b.outline &&
         a.outlineColor == b.outlineColor;
}

Vector2 AnchorFractions(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};  // x from the left, y from the bottom
}

}  // namespace

std::string FormatNumber(int value) {
  return std::to_string(value);
}

std::string FormatNumber(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return buffer;
}

float Text::PixelScale() const {
  const Canvas* canvas = GetCanvas();
  return canvas ? canvas->ScaleFactor() : 1.0f;
}

TextSettings Text::Settings(int size, float wrapWidthUnits) const {
  const float scale = PixelScale();
  TextSettings s;
  s.pixelSize = std::max(1, static_cast<int>(std::lround(size * scale)));
  s.color = color.WithAlpha(1);  // alpha is applied when drawn, so fades need no new picture
  s.bold = bold;
  s.richText = richText;
  s.wrapWidth = wrapWidthUnits >= 0 ? wrapWidthUnits * scale : -1;
  s.lineSpacing = lineSpacing;
  s.outline = outlineWidth * scale;
  s.outlineColor = outlineColor;
  return s;
}

float Text::PreferredWidth() const {
  Cache& c = *_cache;
  // Without wrapping the drawn layout is the unwrapped one.
  Laid& slot = wrap && GetRectTransform() ? c.unwrapped : c.drawn;
  return LaidOut(slot, Settings(FontSizeUsed(), -1)).width / PixelScale();
}

float Text::PreferredHeight() const {
  const RectTransform* rt = GetRectTransform();
  const float wrapWidth = wrap && rt ? rt->Rect().width : -1;
  return LaidOut(_cache->drawn, Settings(FontSizeUsed(), wrapWidth)).height / PixelScale();
}

int Text::FontSizeUsed() const {
  const RectTransform* rt = GetRectTransform();
  if (!bestFit || !rt) return fontSize;
  const Rect r = rt->Rect();
  const float wrapWidth = wrap ? r.width : -1;
  Fit& fit = _cache->fit;
  const TextSettings key = Settings(1, wrapWidth);
  if (fit.valid && fit.text == text && SameSettings(fit.settings, key) && fit.rect == r.Size() &&
      fit.min == minSize && fit.max == maxSize)
    return fit.size;
  const float scale = PixelScale();
  auto fits = [&](int size) {
    const TextLayout l = TextLayout::Make(text, Settings(size, wrapWidth));
    return l.height <= r.height * scale + 0.5f && l.width <= r.width * scale + 0.5f;
  };
  int lo = std::min(minSize, maxSize), hi = std::max(minSize, maxSize);
  if (fits(lo)) {
    while (lo < hi) {
      const int mid = (lo + hi + 1) / 2;
      if (fits(mid))
        lo = mid;
      else
        hi = mid - 1;
    }
  }
  fit = {key, text, r.Size(), minSize, maxSize, true, lo};
  return lo;
}

const TextLayout& Text::LaidOut(Laid& slot, const TextSettings& s) const {
  if (!slot.valid || slot.text != text || !SameSettings(slot.settings, s)) {
    slot.layout = TextLayout::Make(text, s);
    slot.settings = s;
    slot.text = text;
    slot.valid = true;
    ++slot.version;
  }
  return slot.layout;
}

void Text::Draw(Painter& painter) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt || text.empty()) return;
  Cache& c = *_cache;
  const TextLayout& layout = LaidOut(c.drawn, Settings(FontSizeUsed(), wrap ? rt->Rect().width : -1));
  const Vector2 anchor = AnchorFractions(alignment);
  if (!c.texture || c.textureVersion != c.drawn.version || c.alignX != anchor.x) {
    c.texture = layout.Rasterize(anchor.x);
    c.textureVersion = c.drawn.version;
    c.alignX = anchor.x;
  }
  if (!c.texture) return;
  const float scale = PixelScale();
  const float w = layout.width / scale, h = layout.height / scale;
  const Rect r = rt->Rect();
  const float x = r.x + (r.width - w) * anchor.x;
  const float y = r.y + (r.height - h) * anchor.y;
  auto world = [rt](float lx, float ly) { return Vector2(rt->TransformPoint({lx, ly, 0})); };
  painter.DrawQuad(*c.texture, {world(x, y), world(x, y + h), world(x + w, y + h), world(x + w, y)},
                   {0, 0, 1, 1}, Color::White().WithAlpha(color.a));
}

}  // namespace Engine
