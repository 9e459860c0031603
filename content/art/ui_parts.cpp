/*
 * Builds interface objects from small steps that stack: Rect makes the object, Picture and Label
 * add a graphic to it, and PillButton joins all three with a press element. Fill is a Rect with
 * its anchors spread, and Panel is a Picture sized from its rectangle. The returned raw pointers
 * refer to components on the scene objects; nothing here frees them.
 */
#include "content/art/ui_parts.h"

#include "content/art/palette.h"
#include "content/board/board_art.h"
#include "content/hud/hud_art.h"
#include "engine/ui/canvas.h"
#include "ossikern/ui/canvas/canvas_helper.h"

namespace Quorvel::Tamberlo::Content::Ui {

Engine::RectTransform* ScreenCanvas(const char* name, Engine::Transform* parent, int order) {
  Engine::SceneObject* o = Engine::SceneObject::Create<Engine::RectTransform>(name, parent);
  o->AddComponentWith<Engine::Canvas>([order](Engine::Canvas& c) { c.sortingOrder = order; });
  o->AddComponentWith<Engine::CanvasScaler>([](Engine::CanvasScaler& s) {
    s.referenceResolution = {1080, 1920};
  });
  o->AddComponent<Ossikern::CanvasHelper>();
  // The cast holds because the object was created with a RectTransform.
  return static_cast<Engine::RectTransform*>(o->GetTransform());
}

Engine::RectTransform* Rect(const char* name, Engine::Transform* parent, Engine::Vector2 size,
                            Engine::Vector2 at, Engine::Vector2 anchor, Engine::Vector2 pivot) {
  Engine::SceneObject* o = Engine::SceneObject::Create<Engine::RectTransform>(name, parent);
  auto* rect = static_cast<Engine::RectTransform*>(o->GetTransform());
  // With both anchors on one point, sizeDelta is the real size; Fill spreads them afterwards and
  // keeps sizeDelta at zero.
  rect->anchorMin = rect->anchorMax = anchor;
  rect->pivot = pivot;
  rect->sizeDelta = size;
  rect->anchoredPosition = at;
  return rect;
}

Engine::RectTransform* Fill(const char* name, Engine::Transform* parent) {
  Engine::RectTransform* rect = Rect(name, parent, {0, 0});
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  return rect;
}

Engine::Image* Picture(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite,
                       Engine::Color color, bool catchesPresses) {
  return rect->Object()->AddComponentWith<Engine::Image>([&](Engine::Image& image) {
    image.sprite = std::move(sprite);
    image.color = color;
    image.raycastTarget = catchesPresses;
  });
}

Engine::Text* Label(Engine::RectTransform* rect, int fontSize, Engine::Color color, float outline) {
  return rect->Object()->AddComponentWith<Engine::Text>([&](Engine::Text& t) {
    t.fontSize = fontSize;
    t.bold = true;
    t.color = color;
    t.alignment = Engine::TextAnchor::MiddleCenter;
    t.wrap = false;
    // A caption lies over its button's picture and must leave the presses to it.
    t.raycastTarget = false;
    t.outlineWidth = outline;
    t.outlineColor = Art::Palette::kOutline;
  });
}

Engine::Image* Panel(Engine::RectTransform* rect) {
  // Needs a rectangle with a point anchor: one from Fill has a zero sizeDelta and would ask for a
  // 0 x 0 panel. Fractions are cut off, 300.9 to 300.
  const Engine::Vector2 size = rect->sizeDelta;
  return Picture(rect, Art::HudPanel(static_cast<int>(size.x), static_cast<int>(size.y), 24),
                 Engine::Color::White(), true);
}

Button PillButton(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at,
                  Engine::Color color, const char* caption, int fontSize) {
  Engine::RectTransform* rect = Rect(name, parent, size, at);
  Picture(rect, Art::PillButtonSprite(color), Engine::Color::White(), true);
  Button button;
  // The shift of 4 matches the pill's face, centred at 74 in a picture 140 high.
  button.caption = Label(Rect("Caption", rect, {size.x - 40, size.y - 20}, {0, 4}), fontSize);
  button.caption->text = caption;
  button.element = rect->Object()->AddComponent<Ossikern::UiElement>();
  return button;
}

}  // namespace Quorvel::Tamberlo::Content::Ui
