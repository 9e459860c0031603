#include "content/templates.h"

#include "content/fighters/fighter_templates.h"
#include "content/menu/menu_scene.h"

#include <utility>

#include "content/art/draw.h"
#include "content/art/slot_item_art.h"
#include "content/art/stage_art.h"
#include "content/board/board_art.h"
#include "content/board/board_builder.h"
#include "content/effects/effect_templates.h"
#include "content/environments/environment_templates.h"
#include "content/level/item_choice.h"
#include "content/sounds/sounds.h"
#include "tamberlo/assets/template_registry.h"

namespace Quorvel::Tamberlo::Content {

namespace {

// The slot items' pictures by the ids their assets name.
constexpr std::pair<const char*, Art::SlotItemIcon> kSlotItemIcons[] = {
    {"icon_sword", Art::SlotItemIcon::Sword}, {"icon_frost", Art::SlotItemIcon::Frost},
    {"icon_storm", Art::SlotItemIcon::Storm}, {"icon_pouch", Art::SlotItemIcon::Pouch},
    {"icon_fang", Art::SlotItemIcon::Fang},   {"icon_shield", Art::SlotItemIcon::Shield},
    {"icon_pins", Art::SlotItemIcon::Pins},
};

}  // namespace

void RegisterTemplates() {
  RegisterEnvironmentTemplates();
  RegisterFighterTemplates();
  RegisterMenuTemplates();
  RegisterProjectileTemplates();
  RegisterTokenTemplates();
  RegisterBoardTemplates();
  RegisterEffectTemplates();
  RegisterItemChoiceTemplates();
  RegisterSoundTemplates();
  // Drawn once per run, not again after a world reset.
  for (auto [id, icon] : kSlotItemIcons)
    TemplateRegistry::RegisterSprite(id, [id = id, icon = icon] {
      return Art::CachedSprite(id, [icon] { return Art::DrawSlotItemIcon(icon); });
    });
  // The reward kinds are drawn: the chest's reveal and the end screens show them large.
  TemplateRegistry::RegisterSprite("icon_coin", [] { return Art::CoinSprite(); });
  TemplateRegistry::RegisterSprite("icon_gem", [] { return Art::GemSprite(); });
}

}  // namespace Quorvel::Tamberlo::Content
