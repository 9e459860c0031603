#pragma once
// The HUD's hero panel: damage, health and defense labels, the health bar, and the buff bar with one icon
// per buff of the hero, reused by position: icons beyond the buffs wait hidden for the next ones.
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/containers/register.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/hud/active_buff_ui_item.h"
#include "tamberlo/hud/health_bar.h"

namespace Quorvel::Tamberlo {

// Scene values.
struct HeroPanelRefs {
  Engine::Ref<Engine::RectTransform> playerAttackUiItem;  // not read
  Engine::Ref<Engine::Text> playerAttackText;
  Engine::Ref<Engine::RectTransform> playerHealthUiItem;  // not read
  Engine::Ref<HealthBar> playerHealthBar;
  Engine::Ref<Engine::Text> playerHealthText;
  Engine::Ref<Engine::Text> playerHealthPercentageText;
  Engine::Ref<Engine::RectTransform> playerDefenseUiItem;  // not read
  Engine::Ref<Engine::Text> playerDefenseText;
  Engine::Ref<Engine::RectTransform> playerBuffsUIItemContainer;
  Engine::Ref<ActiveBuffUIItem> activeBuffUIItemTemplate;
};

class HeroPanel : public HeroPanelRefs {
 public:
  static constexpr int kBuffIconCapacity = 512;

  void ShowStats(const CharacterController& hero);
  // One icon per buff in list order; surplus icons are hidden.
  void ShowBuffs(const CharacterController& hero);
  // Icons made ahead, hidden, while the level loads: the first `count` buffs show without a copy.
  void PrepareBuffIcons(int count);

  void VisitRefs(Engine::RefVisitor& v) { v(static_cast<HeroPanelRefs&>(*this)); }

 private:
  Ossikern::Register<Engine::Ref<ActiveBuffUIItem>> _activeBuffUIItems{kBuffIconCapacity};
};

}  // namespace Quorvel::Tamberlo
