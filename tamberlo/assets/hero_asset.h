/*
 * Joins an ownable item with its unlock conditions: the level and day are plain data fields that
 * the IUnlockable overrides return, so code holding only that interface can read them.
 */
#pragma once
#include <string>

#include "tamberlo/assets/item_asset.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/charm/unlockable.h"

namespace Quorvel::Tamberlo {

class HeroAsset : public ItemAsset, public Charm::IUnlockable {
 public:
  std::string heroName;
  TemplateRef<CharacterController> heroTemplate;  // the fighter, copied into levels and menu previews
  int gemsCost = 0;
  int unlockLevel = 0;
  int unlockDay = 0;

  int UnlockLevel() const override { return unlockLevel; }
  int UnlockDay() const override { return unlockDay; }
};

}  // namespace Quorvel::Tamberlo
