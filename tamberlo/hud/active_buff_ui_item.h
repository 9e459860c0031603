#pragma once
// One icon of the hero's buff bar: the buff's picture, a radial fill that is full when the current stack
// starts and empties as it runs out, and the stack count from two stacks on.
#include <memory>

#include "engine/core/with_refs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

// Scene wiring: the picture, the radial fill and the stack count's label.
struct ActiveBuffUIItemParts {
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Image> imageFill;
  Engine::Ref<Engine::Text> numText;
};

class ActiveBuffUIItem : public Engine::WithParts<Ossikern::UiElement, ActiveBuffUIItemParts> {
 public:
  const std::shared_ptr<CharacterController::BuffInfo>& Info() const { return _info; }
  // Shows the buff's picture at once; the fill and count follow each frame.
  void SetInfo(std::shared_ptr<CharacterController::BuffInfo> info);

 protected:
  void OnUpdate() override;

 private:
  void ShowIcon();

  std::shared_ptr<CharacterController::BuffInfo> _info;
  // What the labels show now, so a frame without change writes nothing.
  const SlotItemAsset* _shownAsset = nullptr;
  int _shownStacks = 0;
};

}  // namespace Quorvel::Tamberlo
