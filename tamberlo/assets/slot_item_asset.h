#pragma once
#include <string>

#include "tamberlo/assets/data_asset.h"
#include "tamberlo/assets/template_registry.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

class ContentLoader;
class SlotSelectItemButton;

// An item for the board's slots: what a slot hit freezes, strikes, pays and buffs.
class SlotItemAsset : public DataAsset {
 public:
  enum class SlotItemActivationTypes : int { Trigger = 0, Passive = 1 };

  SpriteRef icon;
  TemplateRef<SlotSelectItemButton> slotSelectItemButtonTemplate;
  TemplateRef<VeskelSlotItem> slotItemTemplate;
  std::string label;
  std::string description;
  int numFreeze = 0;     // most monsters a slot hit freezes
  int numLightning = 0;  // 1: one strike; more: 1 to numLightning - 1 strikes
  int coins = 0;         // run coins per slot hit
  bool applyCharacterBuff = false;
  CharacterController::BuffStats buffStats;

 private:
  friend class ContentLoader;
  std::string _notes;  // for designers only
};

}  // namespace Quorvel::Tamberlo
