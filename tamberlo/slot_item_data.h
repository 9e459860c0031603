#pragma once
#include "tamberlo/template_registry.h"

namespace Quorvel::Tamberlo {

class ItemController;

// What a board slot item releases when a ball hits it.
struct SlotItemData {
  TemplateRef<ItemController> spawnItem;
};

}  // namespace Quorvel::Tamberlo
