#pragma once
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo {

class ItemController;

// What a board slot item releases when a ball hits it.
struct SlotItemData {
  TemplateRef<ItemController> spawnItem;
};

}  // namespace Quorvel::Tamberlo
