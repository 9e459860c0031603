#pragma once
// A button of the menu's tab bar: the selected tab widens, raises and enlarges its icon, shows its caption
// and fades in its highlight.
#include "engine/core/with_refs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Tamberlo {

// Scene wiring: the frame that grows, the icon, the caption, the slot in the bar and the highlight.
struct MenuTabButtonParts {
  Engine::Ref<Engine::RectTransform> main;
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Text> text;
  Engine::Ref<Engine::LayoutElement> element;
  Engine::Ref<Engine::CanvasGroup> bgActive;
};

class MenuTabButton : public Engine::WithParts<Ossikern::UiElement, MenuTabButtonParts> {
 public:
  // Animates into or out of the selected look. The widget's own selected flag is left as it is, and no
  // selection event is raised: the menu decides which tab is open.
  void SetSelected(bool value) override;
};

}  // namespace Quorvel::Tamberlo
