/*
 * Poses are authored as curves over named part paths and each fighter's objects are built under
 * those same names, so a clip track and the object it moves meet by path. BuildFighter takes a
 * kind's rig, creates the shadow, the figure and the parts, and hands the clips to an Animation on
 * the root. ClipsOf makes four clips once per kind and shares them among fighters: it derives a
 * RestPose from the rig, runs the clip functions through ClipMaker, then lets CompletePoses fill
 * in missing tracks. The rest pose must agree with what BuildFighter places, since the curves hold
 * absolute values.
 */
#include "content/art/fighter_art.h"

#include <initializer_list>
#include <map>
#include <set>
#include <utility>

#include "content/art/draw.h"
#include "content/art/fighter_rig.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::AnimatedProperty;
using Engine::AnimationClip;
using Engine::Curve;
using Engine::Keyframe;
using Engine::Vector2;

namespace {

using Keys = std::initializer_list<std::pair<float, float>>;  // (normalized time, value)

// The pose every clip leaves a property in when it does not move it, so a clip never inherits a limb
// another clip left raised.
struct RestPose {
  std::set<std::string> paths;  // the kind's parts: the shared clip shapes skip limbs a kind lacks
  std::map<std::pair<std::string, AnimatedProperty>, float> values;

  // Recorded values win. Otherwise scale and alpha rest at 1, and everything else, such as
  // rotation, at 0. A wrong default would show in every clip that CompletePoses fills in.
  float Of(const std::string& path, AnimatedProperty property) const {
    auto it = values.find({path, property});
    if (it != values.end()) return it->second;
    switch (property) {
      case AnimatedProperty::LocalScaleX:
      case AnimatedProperty::LocalScaleY:
      case AnimatedProperty::LocalScaleZ:
      case AnimatedProperty::ColorA:
        return 1;
      default:
        return 0;
    }
  }
};

// Collects tracks for one clip through chained calls, taking times from 0 to 1 so that a clip's
// length can change without touching its keys.
class ClipMaker {
 public:
  ClipMaker(const char* name, float length, bool loop, const RestPose& rest)
      : _clip(std::make_shared<AnimationClip>(name, length, loop)), _rest(rest) {}

  // Eased between keys, as poses are.
  ClipMaker& Pose(const std::string& path, AnimatedProperty property, Keys keys) {
    return Add(path, property, keys, false);
  }
  // Straight between keys (fades, snaps).
  ClipMaker& Ramp(const std::string& path, AnimatedProperty property, Keys keys) {
    return Add(path, property, keys, true);
  }
  // Offsets in picture pixels from the part's rest position.
  ClipMaker& Shift(const std::string& path, AnimatedProperty axis, Keys pixels) {
    std::vector<std::pair<float, float>> keys;
    // The curve replaces the position rather than adding to it, so the joint's rest position goes
    // in first; without it a part would jump to its parent's origin. A shift of 4 pixels adds 4 /
    // 160 = 0.025 units.
    for (auto [t, px] : pixels) keys.emplace_back(t, _rest.Of(path, axis) + px / kPixelsPerUnit);
    return Add(path, axis, keys, false);
  }
  ClipMaker& Fade(const std::string& path, float from, float to) {
    // Starts from the rig's own alpha instead of 1, so a part tinted fully transparent stays
    // hidden during the fade.
    const float a = _rest.Of(path, AnimatedProperty::ColorA);
    return Ramp(path, AnimatedProperty::ColorA, {{0, a}, {from, a}, {to, 0}});
  }

  std::shared_ptr<AnimationClip> Done() { return _clip; }

 private:
  template <class Range>
  ClipMaker& Add(const std::string& path, AnimatedProperty property, const Range& keys, bool straight) {
    // Dropping the track still returns the maker, so a chain written for all kinds runs on past a
    // limb this one lacks.
    if (!_rest.paths.count(path)) return *this;
    std::vector<Keyframe> frames;
    // Times become seconds here: 0.5 in the 0.6 s walk is 0.3 s. The zero tangents flatten the
    // curve at each key, which gives the easing.
    for (auto [t, v] : keys) frames.push_back({t * _clip->length, v, 0, 0});
    if (straight)
      for (size_t i = 0; i + 1 < frames.size(); ++i) {
        // Each segment sets the leaving tangent of its first key and the arriving tangent of its
        // second, so a key can have a different slope on either side and turn sharply. Fading from
        // 1 at 0.6 s to 0 at 1.2 s gives 1 / 0.6, about 1.67 per second downwards. Keys at the
        // same time get slope 0 instead of a division by zero.
        const float dt = frames[i + 1].time - frames[i].time;
        const float slope = dt > 0 ? (frames[i + 1].value - frames[i].value) / dt : 0;
        frames[i].outTangent = frames[i + 1].inTangent = slope;
      }
    _clip->SetCurve(path, property, Curve(std::move(frames)));
    return *this;
  }

  std::shared_ptr<AnimationClip> _clip;
  // Held by reference, so the RestPose must outlive the maker.
  const RestPose& _rest;
};

using P = AnimatedProperty;
// Paths start below the root object and must match the names BuildFighter gives its objects.
const std::string kFigure = "Figure";
const std::string kBody = "Figure/Body", kHead = "Figure/Head", kArm = "Figure/Arm",
                  kArmBack = "Figure/ArmBack";
const std::string kLeg = "Figure/LegFront", kLegBack = "Figure/LegBack", kWeapon = "Figure/Arm/Weapon";
const std::string kArrow = "Figure/Arm/Weapon/Arrow", kOrb = "Figure/Arm/Weapon/Orb";

std::shared_ptr<AnimationClip> Idle(const RestPose& rest) {
  // Each track ends on the value it began with, so the loop has no jump.
  ClipMaker m("idle", 1.4f, true, rest);
  m.Pose(kBody, P::LocalScaleY, {{0, 1}, {0.5f, 1.035f}, {1, 1}})
      .Shift(kHead, P::LocalPositionY, {{0, 0}, {0.5f, 2.5f}, {1, 0}})
      .Pose(kArm, P::LocalRotationZ, {{0, 0}, {0.5f, 4}, {1, 0}})
      .Pose(kArmBack, P::LocalRotationZ, {{0, 0}, {0.5f, -4}, {1, 0}});
  for (P axis : {P::LocalScaleX, P::LocalScaleY}) m.Pose(kOrb, axis, {{0, 1}, {0.5f, 1.15f}, {1, 1}});
  m.Pose(kHead, P::LocalRotationZ, {{0, 0}, {0.5f, -3}, {1, 0}});
  return m.Done();
}

std::shared_ptr<AnimationClip> Walk(const RestPose& rest) {
  ClipMaker m("walk", 0.6f, true, rest);
  // Two bobs to one stride: the figure is lowest at 0 and 0.5, where the legs are spread 28
  // degrees either way, and 7 pixels up at 0.25 and 0.75, where they pass each other. Equal keys
  // hold the figure's lean constant.
  m.Shift(kFigure, P::LocalPositionY, {{0, 0}, {0.25f, 7}, {0.5f, 0}, {0.75f, 7}, {1, 0}})
      .Pose(kFigure, P::LocalRotationZ, {{0, -5}, {1, -5}})
      .Pose(kLeg, P::LocalRotationZ, {{0, 28}, {0.5f, -28}, {1, 28}})
      .Pose(kLegBack, P::LocalRotationZ, {{0, -28}, {0.5f, 28}, {1, -28}})
      .Pose(kArm, P::LocalRotationZ, {{0, -18}, {0.5f, 18}, {1, -18}})
      .Pose(kArmBack, P::LocalRotationZ, {{0, 18}, {0.5f, -18}, {1, 18}})
      .Pose(kBody, P::LocalScaleY, {{0, 1}, {0.25f, 0.97f}, {0.5f, 1}, {0.75f, 0.97f}, {1, 1}});
  return m.Done();
}

// A hero's throw: wind up, swing through the release just past kHeroReleaseTime, recover.
std::shared_ptr<AnimationClip> Throw(const RestPose& rest, bool staff) {
  // A fraction of the clip, not seconds. It has to stay between 0.55 and 0.85, or the keys below
  // fall out of time order.
  constexpr float r = kHeroReleaseTime;
  ClipMaker m("attack", 0.5f, false, rest);
  m.Pose(kFigure, P::LocalRotationZ, {{0, 0}, {0.55f, 8}, {r + 0.05f, -10}, {1, 0}})
      .Shift(kFigure, P::LocalPositionX, {{0, 0}, {0.55f, -4}, {r + 0.05f, 6}, {1, 0}})
      .Pose(kArmBack, P::LocalRotationZ, {{0, 0}, {0.55f, -40}, {r + 0.05f, 30}, {1, 0}});
  // The weapon hangs from the arm, so their angles add up. The staff goes from 140 - 100 = 40
  // degrees at the wind-up to 95 - 135 = -40 at release; the sword goes from 215 - 125 = 90 to the
  // same -40. The sword's alpha drops within 0.01 of the clip, 5 ms, and returns only from 0.88
  // on, once the arm is on its way back.
  if (staff) {
    // The staff rises high behind, then points at the foe as the bolt leaves the orb.
    m.Pose(kArm, P::LocalRotationZ, {{0, 0}, {0.55f, 140}, {r, 95}, {0.85f, 80}, {1, 0}})
        .Pose(kWeapon, P::LocalRotationZ, {{0, 0}, {0.55f, -100}, {r, -135}, {0.85f, -125}, {1, 0}});
    // Both axes get the same keys so that the orb swells evenly, largest at the release.
    for (P axis : {P::LocalScaleX, P::LocalScaleY})
      m.Pose(kOrb, axis, {{0, 1}, {0.55f, 1.2f}, {r, 1.7f}, {0.85f, 1}, {1, 1}});
  } else {
    // The sword goes back over the head, leaves the hand in the swing and a fresh one is drawn.
    m.Pose(kArm, P::LocalRotationZ, {{0, 0}, {0.55f, 215}, {r, 115}, {0.85f, 50}, {1, 0}})
        .Pose(kWeapon, P::LocalRotationZ, {{0, 0}, {0.55f, -125}, {r, -155}, {0.85f, -100}, {1, 0}})
        .Ramp(kWeapon, P::ColorA, {{0, 1}, {r, 1}, {r + 0.01f, 0}, {0.88f, 0}, {1, 1}});
  }
  return m.Done();
}

// The archer's shot: the bow comes up, the string is drawn, the arrow leaves past kHeroReleaseTime.
std::shared_ptr<AnimationClip> Draw(const RestPose& rest) {
  constexpr float r = kHeroReleaseTime;
  ClipMaker m("attack", 0.5f, false, rest);
  // The arm's 90 and the bow's -90 share their key times and cancel out, so the bow keeps its
  // angle to the figure while the arm lifts it. The arrow slides back 18 pixels with the draw and
  // is transparent just after release, so its return to rest is not seen.
  m.Pose(kArm, P::LocalRotationZ, {{0, 0}, {0.3f, 90}, {0.85f, 90}, {1, 0}})
      .Pose(kWeapon, P::LocalRotationZ, {{0, 0}, {0.3f, -90}, {0.85f, -90}, {1, 0}})
      .Pose(kArmBack, P::LocalRotationZ, {{0, 0}, {0.3f, 95}, {r - 0.02f, 70}, {r + 0.06f, 100}, {1, 0}})
      .Shift(kArrow, P::LocalPositionX, {{0, 0}, {0.3f, 0}, {r - 0.02f, -18}, {r, -18}, {1, 0}})
      .Ramp(kArrow, P::ColorA, {{0, 0}, {0.25f, 0}, {0.3f, 1}, {r, 1}, {r + 0.01f, 0}, {1, 0}})
      .Pose(kFigure, P::LocalRotationZ, {{0, 0}, {0.3f, -3}, {r, -3}, {r + 0.08f, 5}, {1, 0}});
  return m.Done();
}

// A monster's blow: wind up, land exactly at kMonsterHitTime, hold a moment, recover.
std::shared_ptr<AnimationClip> Strike(const RestPose& rest, bool spit) {
  // Also fractions of the clip: at 0.8 s long, the wind-up peaks 96 ms before the hit and the hold
  // lasts 120 ms. The hit time must stay above 0.12 and below 0.85 for the keys to remain in
  // order.
  constexpr float hit = kMonsterHitTime, wind = hit - 0.12f, hold = hit + 0.15f;
  ClipMaker m("attack", 0.8f, false, rest);
  if (spit) {
    // Body height and width move in opposite directions, tall and thin at the wind-up, low and
    // wide at the hit, so the body seems to keep its volume.
    m.Pose(kHead, P::LocalRotationZ, {{0, 0}, {wind, 25}, {hit, -18}, {hold, -14}, {1, 0}})
        .Shift(kHead, P::LocalPositionX, {{0, 0}, {wind, -12}, {hit, 14}, {hold, 10}, {1, 0}})
        .Pose(kHead, P::LocalScaleY, {{0, 1}, {wind, 0.92f}, {hit, 1.12f}, {hold, 1.05f}, {1, 1}})
        .Pose(kBody, P::LocalScaleY, {{0, 1}, {wind, 1.15f}, {hit, 0.88f}, {hold, 0.95f}, {1, 1}})
        .Pose(kBody, P::LocalScaleX, {{0, 1}, {wind, 0.95f}, {hit, 1.08f}, {hold, 1.04f}, {1, 1}})
        .Shift(kFigure, P::LocalPositionX, {{0, 0}, {wind, -4}, {hit, 6}, {hold, 5}, {1, 0}});
  } else {
    // With the club fixed at -141 from wind-up to hold, the arm alone carries the blow: 200 - 141
    // = 59 degrees comes down to 85 - 141 = -56 at the hit.
    m.Pose(kArm, P::LocalRotationZ, {{0, 0}, {wind, 200}, {hit, 85}, {hold, 75}, {1, 0}})
        // The club swings as the arm's extension, over the head and down onto the foe.
        .Pose(kWeapon, P::LocalRotationZ, {{0, 0}, {wind, -141}, {hold, -141}, {1, 0}})
        .Pose(kFigure, P::LocalRotationZ, {{0, 0}, {wind, 10}, {hit, -14}, {hold, -12}, {1, 0}})
        .Shift(kFigure, P::LocalPositionX, {{0, 0}, {wind, -6}, {hit, 14}, {hold, 12}, {1, 0}})
        .Pose(kBody, P::LocalScaleY, {{0, 1}, {wind, 1.05f}, {hit, 0.94f}, {1, 1}})
        .Pose(kHead, P::LocalRotationZ, {{0, 0}, {wind, 6}, {hit, -8}, {1, 0}});
  }
  return m.Done();
}

// Knocked back, toppled onto the back (or flattened, for soft bodies), faded out.
std::shared_ptr<AnimationClip> Death(const RestPose& rest, const std::vector<std::string>& sprites,
                                     const Rig& rig) {
  ClipMaker m("death", 1.2f, false, rest);
  // Unlike the other one-shot clips, both branches end away from the rest pose, so the body stays
  // down.
  if (rig.deathSplat) {
    m.Pose(kFigure, P::LocalScaleY,
           {{0, 1}, {0.12f, 1.15f}, {0.4f, 0.3f}, {0.5f, 0.4f}, {0.6f, 0.35f}, {1, 0.35f}})
        .Pose(kFigure, P::LocalScaleX, {{0, 1}, {0.12f, 0.9f}, {0.4f, 1.35f}, {0.5f, 1.25f}, {1, 1.3f}})
        .Pose(kHead, P::LocalRotationZ, {{0, 0}, {0.4f, 20}, {1, 20}});
  } else {
    // Falls to 88 degrees, bounces to 80 and settles at 86. The figure turns about its own origin,
    // so the rig's lift decides how high the lying body ends up.
    m.Pose(kFigure, P::LocalRotationZ, {{0, 0}, {0.12f, -6}, {0.45f, 88}, {0.55f, 80}, {0.63f, 86}, {1, 86}})
        .Shift(kFigure, P::LocalPositionY,
               {{0, 0}, {0.12f, 12}, {0.45f, rig.deathLiftPixels}, {1, rig.deathLiftPixels}})
        .Shift(kFigure, P::LocalPositionX, {{0, 0}, {0.45f, -12}, {1, -12}});
  }
  m.Pose(kArm, P::LocalRotationZ, {{0, 0}, {0.45f, 50}, {1, 40}})
      .Pose(kLeg, P::LocalRotationZ, {{0, 0}, {0.45f, 24}, {1, 18}});
  // Every part has its own renderer and colour, so each needs its own fade, the shadow included.
  // It runs over the second half, from 0.6 s to 1.2 s.
  for (const std::string& path : sprites) m.Fade(path, 0.5f, 1);
  return m.Done();
}

// Gives every clip each track any of them has, at the rest pose where it does not move it.
void CompletePoses(std::initializer_list<AnimationClip*> clips, const RestPose& rest) {
  // The whole set has to be gathered before any clip is filled in, because a track may appear
  // first in the last clip.
  std::set<std::pair<std::string, AnimatedProperty>> all;
  for (AnimationClip* c : clips)
    for (const auto& track : c->Tracks()) all.emplace(track.path, track.property);
  for (AnimationClip* c : clips)
    for (const auto& [path, property] : all) {
      bool has = false;
      for (const auto& track : c->Tracks()) has = has || (track.path == path && track.property == property);
      // Idle has no track for the figure's rotation, for example, so it gets a constant 0 that
      // undoes the 86 degrees left by a toppled death.
      if (!has) c->SetCurve(path, property, Curve::Constant(0, c->length, rest.Of(path, property)));
    }
}

struct KindArt {
  std::shared_ptr<AnimationClip> idle, walk, attack, death;
};

const KindArt& ClipsOf(FighterKind kind) {
  static std::map<FighterKind, KindArt> made;
  // Returned references stay valid as more kinds are added, because a std::map does not move its
  // elements.
  if (auto it = made.find(kind); it != made.end()) return it->second;
  const Rig& rig = RigOf(kind);
  RestPose rest;
  // These two are not among the rig's parts, and ClipMaker would silently drop their tracks if
  // they were not listed here.
  rest.paths = {kFigure, "Shadow"};
  std::vector<std::string> sprites{"Shadow"};
  std::map<std::string, Vector2> joints;
  for (const RigPart& part : rig.parts) {
    const std::string path = kFigure + "/" + part.path;
    // The same conversion as in BuildFighter; the two must change together or parts would shift
    // once a clip plays.
    const Vector2 joint = part.joint / kPixelsPerUnit;
    rest.values[{path, P::LocalPositionX}] = joint.x;
    rest.values[{path, P::LocalPositionY}] = joint.y;
    rest.values[{path, P::ColorA}] = part.tint.a;
    rest.paths.insert(path);
    sprites.push_back(path);
  }
  KindArt art;
  art.idle = Idle(rest);
  art.walk = Walk(rest);
  // A new style needs its own case: CompletePoses reads through the attack clip, which would be
  // null without one.
  switch (rig.attack) {
    case AttackStyle::Throw:
    case AttackStyle::Cast:
      art.attack = Throw(rest, rig.attack == AttackStyle::Cast);
      break;
    case AttackStyle::Draw:
      art.attack = Draw(rest);
      break;
    case AttackStyle::Smash:
    case AttackStyle::Spit:
      art.attack = Strike(rest, rig.attack == AttackStyle::Spit);
      break;
  }
  art.death = Death(rest, sprites, rig);
  CompletePoses({art.idle.get(), art.walk.get(), art.attack.get(), art.death.get()}, rest);
  return made.emplace(kind, std::move(art)).first->second;
}

std::shared_ptr<Engine::Sprite> GroundShadow(float widthPixels) {
  // The id uses the whole-pixel width, so widths that differ only in the fraction share one
  // sprite.
  return CachedSprite("fighter_shadow_" + std::to_string(static_cast<int>(widthPixels)), [widthPixels] {
    const float rx = widthPixels * 0.5f, ry = widthPixels * 0.13f;
    // The margin leaves room for the soft edge: a width of 100 gives a picture 124 wide and an
    // ellipse 92 wide, 16 pixels clear on each side.
    Picture p(static_cast<int>(widthPixels + 24), static_cast<int>(ry * 2 + 24));
    p.Draw(Shape::Ellipse({p.Width() * 0.5f, p.Height() * 0.5f}, {rx - 4, ry - 2}), Palette::kShadow, 10);
    return p.ToSprite();
  });
}

Engine::SceneObject* Child(Engine::Transform* parent, const std::string& name, Vector2 at) {
  Engine::SceneObject* o = Engine::SceneObject::Create(name, parent);
  o->GetTransform()->SetLocalPosition({at.x, at.y, 0});
  return o;
}

}  // namespace

FighterArt BuildFighter(Engine::SceneObject& root, FighterKind kind) {
  const Rig& rig = RigOf(kind);
  const KindArt& clips = ClipsOf(kind);
  FighterArt art;
  art.height = rig.heightPixels / kPixelsPerUnit;
  art.idle = clips.idle;
  art.walk = clips.walk;
  art.attack = clips.attack;
  art.death = clips.death;

  // A sibling of the figure, not a child, so it stays on the ground while the figure bobs, leans
  // or topples.
  Engine::SceneObject* shadow = Child(root.GetTransform(), "Shadow", {});
  auto shadowSprite = GroundShadow(rig.shadowWidthPixels);
  shadow->AddComponentWith<Engine::SpriteRenderer>(
      [&shadowSprite](Engine::SpriteRenderer& s) { s.sprite = shadowSprite; });

  Engine::SceneObject* figure = Child(root.GetTransform(), "Figure", {});
  art.figure = figure->GetTransform();
  // Maps part paths to their transforms, with the empty path standing for the figure. The rig must
  // list a parent before its children, since at() throws for a path not placed yet.
  std::map<std::string, Engine::Transform*> placed{{"", figure->GetTransform()}};
  for (const RigPart& part : rig.parts) {
    // "Arm/Weapon/Orb" splits into parent "Arm/Weapon" and name "Orb"; a path without a slash
    // hangs directly from the figure.
    const size_t slash = part.path.rfind('/');
    const std::string parent = slash == std::string::npos ? "" : part.path.substr(0, slash);
    const std::string name = slash == std::string::npos ? part.path : part.path.substr(slash + 1);
    Engine::SceneObject* o = Child(placed.at(parent), name, part.joint / kPixelsPerUnit);
    o->AddComponentWith<Engine::SpriteRenderer>([&part](Engine::SpriteRenderer& s) {
      s.sprite = part.sprite;
      s.color = part.tint;
      s.sortingOrder = part.sortingOrder;
    });
    placed[part.path] = o->GetTransform();
  }
  // Attached to a rig part, or to the figure if the path is empty, so it follows that part's
  // animation.
  art.muzzle = Child(placed.at(rig.muzzlePath), "Muzzle", rig.muzzle / kPixelsPerUnit)->GetTransform();

  art.sortingGroup = root.AddComponent<Engine::SortingGroup>();
  art.hitFlash = figure->AddComponent<Engine::HitFlash>();
  // Sits on the root because the clip paths begin with its children, "Figure" and "Shadow".
  Engine::Animation* animation = root.AddComponent<Engine::Animation>();
  for (const auto& clip : {art.idle, art.walk, art.attack, art.death}) animation->AddClip(clip);
  art.animation = animation;
  return art;
}

}  // namespace Quorvel::Tamberlo::Content::Art
