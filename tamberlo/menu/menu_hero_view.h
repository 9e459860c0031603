#pragma once
// The menu tab of heroes: a grid of every hero, the selected hero's model, level and five stat lines, and
// buying it with gems, upgrading it with coins or making it the active hero.
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/with_refs.h"
#include "engine/render/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/assets/hero_asset.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/menu/menu_item_grid_view.h"

namespace Quorvel::Tamberlo {

struct MenuHeroViewRefs {
  Engine::Ref<Engine::RectTransform> itemContainer;
  Engine::Ref<Ossikern::UiElement> upgradeButton;
  Engine::Ref<Engine::Text> upgradeCoinsText;
  Engine::Ref<Engine::Text> gemsText;
  Engine::Ref<Engine::Text> heroLvlText;
  Engine::Ref<Engine::Transform> heroContainer;
  Engine::Ref<Engine::RectTransform> statsContainer;
  Engine::Ref<Engine::Text> healthText;
  Engine::Ref<Engine::Text> attackText;
  Engine::Ref<Engine::Text> defenseText;
  Engine::Ref<Engine::Text> criticalText;
  Engine::Ref<Engine::Text> dodgeText;
};

struct MenuHeroViewParts {
  Engine::Ref<Engine::ParticleSystem> confetti;  // scene wiring: played on a purchase or upgrade
  Engine::Ref<CharacterController> hero{};       // the shown copy
};

class MenuHeroView : public Engine::WithParts<Engine::WithRefs<MenuItemGridView<HeroAsset>, MenuHeroViewRefs>,
                                              MenuHeroViewParts> {
 public:
  // Every button's look, then the selection again (the first hero when none is selected).
  void UpdateButtons() override;
  void Select(const GameData::HeroPtr& asset) override;
  Engine::Routine Buy() override;
  Engine::Routine Upgrade();
  CharacterController* Hero() const { return hero.Get(); }

 protected:
  void OnEnable() override;
  void OnOtherClicked(GameManager& manager, Ossikern::UiElement* source) override;
};

// The five stat lines of a hero record: maximum health, damage, defense, critical and dodge chance, with the
// gain over level 0 in green behind each total that grew.
struct HeroStatLines {
  std::string health, attack, defense, critical, dodge;
  static HeroStatLines Of(const GameData::HeroData& record);
};

}  // namespace Quorvel::Tamberlo
