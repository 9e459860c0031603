/*
 * Lays out label text, keeps the result while it still matches, and draws it as one textured quad.
 * Nothing announces a change: LaidOut() compares the label's present text and settings with what
 * its cache slot holds, and on a mismatch Shared::For() finds an equal layout, makes the held one
 * over or builds a new one. The registry and the trial layout in FontSizeUsed() are statics
 * without locks, so labels must be measured and drawn on one thread.
 */
#include "engine/ui/text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/internal/painter.h"
#include "engine/render/texture.h"

namespace Engine {
namespace {

// Decides whether two labels may share one layout and its pictures. A setting that changes the
// picture but is left out here would let a label show another's look.
bool SameSettings(const TextSettings& a, const TextSettings& b) {
  return a.pixelSize == b.pixelSize && a.color == b.color && a.bold == b.bold && a.richText == b.richText &&
         a.wrapWidth == b.wrapWidth && a.lineSpacing == b.lineSpacing && a.outline == b.outline &&
         a.outlineColor == b.outlineColor;
}

// Only narrows the search: For() compares text and settings in full, so two texts with one key
// stay apart.
std::uint64_t KeyOf(std::string_view text, const TextSettings& s) {
  std::uint64_t h = std::hash<std::string_view>{}(text);
  auto mix = [&h](auto v) { h = (h ^ std::hash<decltype(v)>{}(v)) * 0x100000001b3ull; };
  mix(s.pixelSize), mix(s.bold), mix(s.richText), mix(s.wrapWidth), mix(s.lineSpacing), mix(s.outline);
  for (float c : {s.color.r, s.color.g, s.color.b, s.color.a, s.outlineColor.r, s.outlineColor.g,
                  s.outlineColor.b, s.outlineColor.a})
    mix(c);
  return h;
}

// Relies on the order of TextAnchor, three rows of three from the top: MiddleRight is 5, giving x
// = 2 * 0.5 = 1 and y = 1 - 1 * 0.5 = 0.5.
Vector2 AnchorFractions(TextAnchor a) {
  const int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1 - (i / 3) * 0.5f};  // x from the left, y from the bottom
}

}  // namespace

// The registry holds plain pointers and keeps nothing alive; the labels' slots own the object, and
// its destructor takes it out of the registry. It must be owned by a std::shared_ptr, since For()
// calls shared_from_this().
class Text::Shared : public std::enable_shared_from_this<Shared> {
 public:
  // The one for this text and these settings, made if no label holds one. A `held` one that no other label
  // holds is made over in place, with its room and pictures reused: HUD numbers change every frame.
  static std::shared_ptr<Shared> For(std::string_view text, const TextSettings& s,
                                     std::shared_ptr<Shared> held) {
    const std::uint64_t key = KeyOf(text, s);
    auto [from, to] = Registry().equal_range(key);
    for (auto it = from; it != to; ++it)
      if (it->second->_text == text && SameSettings(it->second->_settings, s))
        return it->second->shared_from_this();
    // LaidOut() moves its slot in, so a count of 1 means nobody else holds this one; with another
    // holder, making it over would change what that one shows.
    if (held && held.use_count() == 1) {
      held->Remake(key, text, s);
      return held;
    }
    auto made = std::make_shared<Shared>(key, text, s);
    Registry().emplace(key, made.get());
    return made;
  }

  const std::string& Source() const { return _text; }
  const TextSettings& Settings() const { return _settings; }
  const TextLayout& Layout() const { return _layout; }

  Shared(std::uint64_t key, std::string_view text, const TextSettings& s)
      : _text(text), _settings(s), _layout(TextLayout::Make(text, s)), _key(key) {}
  ~Shared() {
    auto [from, to] = Registry().equal_range(_key);
    for (auto it = from; it != to; ++it)
      if (it->second == this) {
        Registry().erase(it);
        break;
      }
  }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  // Lines placed at 0 (left), 0.5 or 1 (right); none for empty text.
  const std::shared_ptr<Texture>& Picture(float alignX) {
    const int i = std::clamp(static_cast<int>(std::lround(alignX * 2)), 0, 2);
    // A separate flag, since a missing picture is a valid result for empty text and Remake() keeps
    // the old textures for reuse.
    if (!_drawn[i]) {
      _layout.Rasterize(alignX, _pictures[i]);
      _drawn[i] = true;
    }
    return _pictures[i];
  }

 private:
  void Remake(std::uint64_t key, std::string_view text, const TextSettings& s) {
    // The registry's entry moves to the new key without a new node.
    auto [from, to] = Registry().equal_range(_key);
    // Must run while _key is still the old one. The destructor looks under _key, so entry and
    // field have to change together.
    for (auto it = from; it != to; ++it)
      if (it->second == this) {
        auto node = Registry().extract(it);
        node.key() = key;
        Registry().insert(std::move(node));
        break;
      }
    _key = key;
    _text.assign(text);
    _settings = s;
    TextLayout::Make(text, s, _layout);
    _drawn = {};
  }

  // Never destroyed: labels held in statics may let go of theirs after every other static is gone.
  static std::unordered_multimap<std::uint64_t, Shared*>& Registry() {
    static auto* registry = new std::unordered_multimap<std::uint64_t, Shared*>();
    return *registry;
  }
  std::string _text;
  TextSettings _settings;
  TextLayout _layout;
  std::uint64_t _key;
  std::array<std::shared_ptr<Texture>, 3> _pictures;
  std::array<bool, 3> _drawn{};
};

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
  // A size of 36 at scale 1.5 is 54 pixels; the floor of 1 keeps tiny scales from asking for size
  // 0.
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
  // With wrap on, the width has a slot of its own; in a shared one, measuring and drawing would
  // keep pushing each other's layout out.
  Cache& c = *_cache;
  // Without wrapping the drawn layout is the unwrapped one.
  std::shared_ptr<Shared>& slot = wrap && GetRectTransform() ? c.unwrapped : c.drawn;
  return LaidOut(slot, Settings(FontSizeUsed(), -1)).width / PixelScale();
}

float Text::PreferredHeight() const {
  const RectTransform* rt = GetRectTransform();
  const float wrapWidth = wrap && rt ? rt->Rect().width : -1;
  // Uses the same settings as DrawnLayout(), so both share the slot. The rectangle's width must be
  // settled first, since it decides the line breaks.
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
    static TextLayout trial;  // its room is kept: a fitted label whose text changes lays out often
    TextLayout::Make(text, Settings(size, wrapWidth), trial);
    return trial.height <= r.height * scale + 0.5f && trial.width <= r.width * scale + 0.5f;
  };
  // Takes it that sizes below a fitting one fit too. From 10 to 40 with 27 the largest: 25 fits,
  // 33 and 29 do not, 27 fits, 28 does not. mid rounds up, else lo 27 and hi 28 would try 27
  // forever. If even the smallest does not fit, it is used anyway.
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
  fit.settings = key;
  fit.text = text;  // into the room the last text had
  fit.rect = r.Size();
  fit.min = minSize;
  fit.max = maxSize;
  fit.valid = true;
  fit.size = lo;
  return lo;
}

// The returned reference is good until the slot is looked up again, which may make the layout over
// or swap it.
const TextLayout& Text::LaidOut(std::shared_ptr<Shared>& slot, const TextSettings& s) const {
  if (!slot || slot->Source() != text || !SameSettings(slot->Settings(), s))
    slot = Shared::For(text, s, std::move(slot));
  return slot->Layout();
}

const TextLayout& Text::DrawnLayout() const {
  const RectTransform* rt = GetRectTransform();
  return LaidOut(_cache->drawn, Settings(FontSizeUsed(), wrap ? rt->Rect().width : -1));
}

Rect Text::DrawnRect() const {
  const RectTransform* rt = GetRectTransform();
  if (!rt || text.empty()) return {};
  const TextLayout& layout = DrawnLayout();
  const Vector2 anchor = AnchorFractions(alignment);
  const float scale = PixelScale();
  const float w = layout.width / scale, h = layout.height / scale;
  const Rect r = rt->Rect();
  // An 80 wide text centred in a rectangle from -100 to 100 starts at -100 + 120 * 0.5 = -40. A
  // 240 wide one starts at -120 and sticks out 20 on each side.
  return {r.x + (r.width - w) * anchor.x, r.y + (r.height - h) * anchor.y, w, h};
}

void Text::Draw(Painter& painter) const {
  const RectTransform* rt = GetRectTransform();
  if (!rt || text.empty()) return;
  // Comes first because it fills the drawn slot that the next line reads. Only the horizontal
  // alignment picks a picture; the vertical one just moves the quad.
  const Rect d = DrawnRect();
  const std::shared_ptr<Texture>& picture = _cache->drawn->Picture(AnchorFractions(alignment).x);
  if (!picture) return;
  auto world = [rt](float lx, float ly) { return Vector2(rt->TransformPoint({lx, ly, 0})); };
  painter.DrawQuad(*picture,
                   {world(d.x, d.y), world(d.x, d.YMax()), world(d.XMax(), d.YMax()), world(d.XMax(), d.y)},
                   {0, 0, 1, 1}, Color::White().WithAlpha(color.a));
}

}  // namespace Engine
