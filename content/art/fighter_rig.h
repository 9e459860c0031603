#pragma once
// The drawn parts of each fighter kind and where they join; fighter_art builds objects and clips from them.
#include <memory>
#include <string>
#include <vector>

#include "content/art/fighter_art.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo::Content::Art {

// How a kind attacks, which decides the shape of its attack clip: a sword thrown overhand, a bolt cast from
// a staff, an arrow shot from a bow, a club smashed down, a glob spat.
enum class AttackStyle { Throw, Cast, Draw, Smash, Spit };

struct RigPart {
  std::string path;       // below the figure: "Arm", "Arm/Weapon"
  Engine::Vector2 joint;  // picture pixels from the parent's joint (the figure's origin is the feet)
  int sortingOrder = 0;
  std::shared_ptr<Engine::Sprite> sprite;  // pivot at the joint
  Engine::Color tint = Engine::Color::White();
};

struct Rig {
  std::vector<RigPart> parts{};  // parents before children
  std::string muzzlePath{};      // the part the shots leave from ("" for the figure itself)
  Engine::Vector2 muzzle{};      // pixels from that part's joint
  float heightPixels = 0;
  float shadowWidthPixels = 0;
  float deathLiftPixels = 22;  // how far the toppled figure rises so its back lies on the ground
  bool deathSplat = false;     // soft bodies flatten instead of toppling
  AttackStyle attack = AttackStyle::Throw;
};

// Made once per kind; the sprites are shared.
const Rig& RigOf(FighterKind kind);

}  // namespace Quorvel::Tamberlo::Content::Art
