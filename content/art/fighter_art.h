#pragma once
// The fighters' figures: parts drawn by the project as child sprites of the fighter, and the clips that move
// them. A figure faces right and stands with its feet on the fighter's origin; the fighter mirrors it by its
// own scale to face left, so the figure's parts and clips never touch the fighter object's own transform.
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/render/animation.h"
#include "engine/render/hit_flash.h"
#include "engine/render/sprite_renderer.h"

namespace Quorvel::Tamberlo::Content::Art {

enum class FighterKind { Knight, Archer, Mage, Goblin, Spitter };

// A monster's strike (or spit) lands when its attack clip reaches this normalized time.
inline constexpr float kMonsterHitTime = 0.5f;
// A hero's throw releases once its clip passes this normalized time; the arm swings through it there.
inline constexpr float kHeroReleaseTime = 0.7f;

struct FighterArt {
  // On the fighter's object: plays the clips below (each added under its own name).
  Engine::Ref<Engine::Animation> animation;
  // On the fighter's object: sorts all of the figure's sprites as one.
  Engine::Ref<Engine::SortingGroup> sortingGroup;
  // On the figure: flashes the body parts white, not the ground shadow.
  Engine::Ref<Engine::HitFlash> hitFlash;
  // The child that carries the parts; the clips bob, lean and topple it.
  Engine::Ref<Engine::Transform> figure;
  // Where a shot leaves the figure: the throwing hand of a hero, the mouth of a spitter, the weapon of a
  // goblin.
  Engine::Ref<Engine::Transform> muzzle;
  // "idle" and "walk" loop; "attack" (a hero's throw) and "death" play once.
  std::shared_ptr<Engine::AnimationClip> idle, walk, attack, death;
  float height = 1;  // world units from the feet to the top of the head
};

// Builds the figure under `root` (which should carry no sprites of its own yet) and adds the animation
// player, the sorting group and the hit flash. The clips are shared by every fighter of a kind.
FighterArt BuildFighter(Engine::SceneObject& root, FighterKind kind);

}  // namespace Quorvel::Tamberlo::Content::Art
