/*
 * Turns one flag into a set of short tweens. The caption switches at once, the icon moves within
 * 0.1 seconds, and the slot, highlight and frame take 0.3 seconds. The caption, icon and slot are
 * each skipped when they are not wired.
 */
#include "tamberlo/menu/menu_tab_button.h"

#include "engine/tween/transform_tweens.h"
#include "engine/ui/ui_tweens.h"

namespace Quorvel::Tamberlo {

// Tweens already running are left to run: a quick second press blends into the new targets.
void MenuTabButton::SetSelected(bool value) {
  if (Engine::Text* caption = text.Get()) caption->Object()->SetActive(value);
  if (Engine::Image* picture = icon.Get()) {
    auto* rect = picture->GetRectTransform();
    Engine::Tweens::Scale(rect, value ? Engine::Vector3{1.3f, 1.3f, 0} : Engine::Vector3{1, 1, 0}, 0.1f);
    Engine::Tweens::MoveAnchoredY(rect, value ? 60.0f : 0.0f, 0.1f);
  }
  if (Engine::LayoutElement* slot = element.Get()) {
    // The two functions below run after this method has returned, so they capture this reference
    // by value and not the local pointer.
    const Engine::Ref<Engine::LayoutElement> target = slot;
    Engine::Tweens::To<Engine::Vector2>(
        [target] {
          return Engine::Vector2{target->preferredWidth, target->preferredHeight};
        },
        [target](Engine::Vector2 size) {
          target->preferredWidth = size.x;
          target->preferredHeight = size.y;
        },
        value ? Engine::Vector2{1000, 0} : Engine::Vector2{0, 0}, 0.3f)
        .SetTarget(slot);
  }
  Engine::Tweens::Fade(bgActive.Get(), value ? 1.0f : 0.0f, 0.3f);
  Engine::Tweens::Size(main.Get(), value ? Engine::Vector2{0, 30} : Engine::Vector2{0, 0}, 0.3f);
}

}  // namespace Quorvel::Tamberlo
