#pragma once
// One entry of the chest's reward reveal: the reward's picture and its count.
#include <memory>
#include <string_view>

#include "engine/core/with_refs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "ossikern/containers/register.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/assets/item_asset.h"

namespace Quorvel::Tamberlo {

// Scene wiring: the picture and the label.
struct RewardUiItemParts {
  Engine::Ref<Engine::Image> icon;
  Engine::Ref<Engine::Text> text;
};

class RewardUiItem : public Engine::WithParts<Ossikern::UiElement, RewardUiItemParts> {
 public:
  using Reward = Ossikern::Count<std::shared_ptr<const ItemAsset>>;

  // The image shows the reward element's icon, the label the caption.
  void Set(const Reward& reward, std::string_view caption);
};

}  // namespace Quorvel::Tamberlo
