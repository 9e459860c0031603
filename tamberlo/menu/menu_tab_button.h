#pragma once
// A button of the menu's tab bar: the selected tab widens, raises and enlarges its icon, shows its caption
// and fades in its highlight.
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Tamberlo {

class MenuTabButton : public Ossikern::UiElement {
 public:
  // Animates into or out of the selected look. The widget's own selected flag is left as it is, and no
  // selection event is raised: the menu decides which tab is open.
  void SetSelected(bool value) override;

  // Scene wiring: the frame that grows, the icon, the caption, the slot in the bar and the highlight.
  void SetParts(Engine::RectTransform* main, Engine::Image* icon, Engine::Text* text,
                Engine::LayoutElement* element, Engine::CanvasGroup* bgActive);

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  Engine::Ref<Engine::RectTransform> _main;
  Engine::Ref<Engine::Image> _icon;
  Engine::Ref<Engine::Text> _text;
  Engine::Ref<Engine::LayoutElement> _element;
  Engine::Ref<Engine::CanvasGroup> _bgActive;
};

}  // namespace Quorvel::Tamberlo
