#pragma once
// An offer card of the item choice: the item's label, description, icon and buff duration.
#include <memory>

#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Tamberlo {

class SlotItemAsset;

class SlotSelectItemButton : public Ossikern::UiElement {
 public:
  static const int ShineLocation;  // the card's shine parameter; nothing reads it

  Engine::Ref<Engine::Image> icon;  // nothing reads it

  const std::shared_ptr<const SlotItemAsset>& Asset() const { return _asset; }
  // Fills the card; the duration row shows only for a buff that lasts.
  void SetAsset(std::shared_ptr<const SlotItemAsset> value);

  void SetViews(Engine::RectTransform* duration, Engine::Text* label, Engine::Text* description,
                Engine::Text* durationText, Engine::Image* itemIcon);

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  std::shared_ptr<const SlotItemAsset> _asset;
  Engine::Ref<Engine::RectTransform> _duration;
  Engine::Ref<Engine::Text> _labelText;
  Engine::Ref<Engine::Text> _descriptionText;
  Engine::Ref<Engine::Text> _durationText;
  Engine::Ref<Engine::Image> _icon;
};

}  // namespace Quorvel::Tamberlo
