#pragma once
// The interface pieces every screen is built from, on the 1080 x 1920 reference canvas: screen canvases,
// rectangles, pictures, outlined labels, panels and captioned buttons.
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Tamberlo::Content::Ui {

// The stage screens' canvases: above the HUD and the board's buttons, below the loading view.
inline constexpr int kStageCanvasOrder = 40;

// The dark line around a label's glyphs, in canvas units.
inline constexpr float kLabelOutline = 3;

// A screen canvas drawn at `order`, with its 1080 x 1920 reference scaler and canvas helper, under `parent`.
Engine::RectTransform* ScreenCanvas(const char* name, Engine::Transform* parent, int order);
// A rectangle of `size` whose pivot sits `at` from its anchor (the parent's centre by default).
Engine::RectTransform* Rect(const char* name, Engine::Transform* parent, Engine::Vector2 size,
                            Engine::Vector2 at = {}, Engine::Vector2 anchor = {0.5f, 0.5f},
                            Engine::Vector2 pivot = {0.5f, 0.5f});
// A rectangle filling its parent.
Engine::RectTransform* Fill(const char* name, Engine::Transform* parent);
Engine::Image* Picture(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite,
                       Engine::Color color = Engine::Color::White(), bool catchesPresses = false);
// A bold, centred, unwrapped label with the dark outline that keeps it readable over anything.
Engine::Text* Label(Engine::RectTransform* rect, int fontSize, Engine::Color color = Engine::Color::White(),
                    float outline = kLabelOutline);
// The interface panel: rounded, dark, outlined, over a soft shadow.
Engine::Image* Panel(Engine::RectTransform* rect);

struct Button {
  Ossikern::UiElement* element = nullptr;
  Engine::Text* caption = nullptr;
};
// A pill button of the colour with a caption; it takes the presses over its whole rectangle.
Button PillButton(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at,
                  Engine::Color color, const char* caption, int fontSize = 60);

}  // namespace Quorvel::Tamberlo::Content::Ui
