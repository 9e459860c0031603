#pragma once
// One entry of the chest's reward reveal: the reward's picture and its count.
#include <memory>
#include <string_view>

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ossikern/containers/register.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/assets/item_asset.h"

namespace Quorvel::Tamberlo {

class RewardUiItem : public Ossikern::UiElement {
 public:
  using Reward = Ossikern::Count<std::shared_ptr<const ItemAsset>>;

  // The image shows the reward element's icon, the label the text.
  void Set(const Reward& reward, std::string_view text);

  // Scene wiring: the picture and the label.
  void SetParts(Engine::Image* icon, Engine::Text* text);

  void VisitRefs(Engine::RefVisitor& v) override;

 private:
  Engine::Ref<Engine::Image> _icon;
  Engine::Ref<Engine::Text> _text;
};

}  // namespace Quorvel::Tamberlo
