#pragma once
// The menu tab of heroes: a grid of every hero, the selected hero's model, level and five stat lines, and
// buying it with gems, upgrading it with coins or making it the active hero.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/render/particles.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "ossikern/ui/ui_element.h"
#include "tamberlo/character/character_controller.h"
#include "tamberlo/charm/item_button.h"
#include "tamberlo/progress/game_data.h"

namespace Quorvel::Tamberlo {

class MenuHeroView : public Engine::Component {
 public:
  Engine::Ref<Engine::RectTransform> itemContainer;
  Engine::Ref<Charm::ItemButton> itemTemplate;
  Engine::Ref<Engine::Text> label;
  Engine::Ref<Engine::Text> description;
  std::vector<Engine::Ref<Charm::ItemButton>> buttons;
  Engine::Ref<Ossikern::UiElement> equipButton;
  Engine::Ref<Ossikern::UiElement> buyButton;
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

  // Every button's look, then the selection again (the first hero when none is selected).
  void UpdateButtons();
  void Select(const GameData::HeroPtr& asset);
  void OnUiClicked(Ossikern::UiElement* source);
  Engine::Routine Buy();
  Engine::Routine Upgrade();

  const GameData::HeroPtr& Selected() const { return _selected; }
  CharacterController* Hero() const { return _hero.Get(); }
  // Scene wiring: played on a purchase or upgrade.
  void SetConfetti(Engine::ParticleSystem* confetti) { _confetti = confetti; }

  void VisitRefs(Engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  // Also lets go of the input lock of a purchase or upgrade cut short, or every menu click would be ignored.
  void OnDisable() override;

 private:
  void SelectAgain();

  Engine::Ref<CharacterController> _hero;
  GameData::HeroPtr _selected;
  Engine::Ref<Engine::ParticleSystem> _confetti;
  GameData::UILockHold _lock;
};

// The five stat lines of a hero record: maximum health, damage, defense, critical and dodge chance, with the
// gain over level 0 in green behind each total that grew.
struct HeroStatLines {
  std::string health, attack, defense, critical, dodge;
  static HeroStatLines Of(const GameData::HeroData& record);
};

}  // namespace Quorvel::Tamberlo
