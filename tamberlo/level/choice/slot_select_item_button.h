#pragma once
// An offer card of the item choice: the item's label, description, icon and buff duration.
#include <memory>

#include "engine/core/with_refs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Tamberlo {

class SlotItemAsset;

struct SlotSelectItemButtonRefs {
  Engine::Ref<Engine::Image> icon;  // nothing reads it
};

// Scene wiring: the duration row and the card's label, description, duration and icon.
struct SlotSelectItemButtonParts {
  Engine::Ref<Engine::RectTransform> duration;
  Engine::Ref<Engine::Text> labelText;
  Engine::Ref<Engine::Text> descriptionText;
  Engine::Ref<Engine::Text> durationText;
  Engine::Ref<Engine::Image> itemIcon;
};

class SlotSelectItemButton
    : public Engine::WithParts<Engine::WithRefs<Ossikern::UiElement, SlotSelectItemButtonRefs>,
                               SlotSelectItemButtonParts> {
 public:
  static const int ShineLocation;  // the card's shine parameter; nothing reads it

  const std::shared_ptr<const SlotItemAsset>& Asset() const { return _asset; }
  // Fills the card; the duration row shows only for a buff that lasts.
  void SetAsset(std::shared_ptr<const SlotItemAsset> value);

 private:
  std::shared_ptr<const SlotItemAsset> _asset;
};

}  // namespace Quorvel::Tamberlo
