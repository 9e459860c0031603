#pragma once
// The level's enabled fighters and their overhead bars: a fighter is registered and gets a pooled bar when it
// is enabled, and gives both up when it is disabled; the bars follow their fighters and show health and
// armor.
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/containers/register.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/ui/canvas/canvas_helper.h"
#include "ossikern/ui/over_head_ui.h"
#include "tamberlo/character/character_controller.h"

namespace Quorvel::Tamberlo {

// Scene wiring: where the bars go and the bar the pool copies.
struct FighterRosterParts {
  Engine::Ref<Engine::RectTransform> overHeadUIContainer;
  Engine::Ref<Ossikern::OverHeadUI> overHeadUITemplate;
};

class FighterRoster {
 public:
  struct CharacterInfo {
    Engine::Ref<Ossikern::OverHeadUI> ui;
    Engine::Ref<CharacterController> character;
    bool operator==(const CharacterInfo&) const = default;
  };
  using Characters = Ossikern::Register<Engine::Ref<CharacterController>>;

  static constexpr int kCharacterCapacity = 32;
  static constexpr int kBarCapacity = 512;

  void SetParts(FighterRosterParts parts) { _parts = std::move(parts); }
  Characters& AllCharacters() { return _allCharacters; }
  void SetAllCharacters(Characters characters) { _allCharacters = std::move(characters); }

  // Without a pool or a bar template the fighter is still registered, with a record that has no bar.
  void Add(CharacterController* character, Ossikern::PoolManager* pool);
  // The bar goes back to the pool; the last record moves into the gap.
  void Remove(CharacterController* character);
  // The fighter's bar record, or none; valid until the next fighter is added or removed.
  const CharacterInfo* Find(const CharacterController* character) const;
  // Each bar just under its fighter's body, in canvas units.
  void PlaceBars(const Ossikern::CanvasHelper& canvas, Engine::Camera* camera) const;
  void ShowHealth(const CharacterController* character) const;
  void ShowArmor(const CharacterController* character) const;

  void VisitRefs(Engine::RefVisitor& v) { v(_parts); }

 private:
  Characters _allCharacters{kCharacterCapacity};
  FighterRosterParts _parts;
  Ossikern::Register<CharacterInfo> _characterInfos{kBarCapacity};
};

}  // namespace Quorvel::Tamberlo
