/*
 * Builds the drawn figure for each fighter kind. Every kind's function draws its parts through
 * PartSprite, which returns a sprite whose pivot is the joint, and lists them in a Rig with a
 * path, a joint and a sorting order. The three heroes share one frame of limbs, torso and head and
 * add their weapon to it, while the two monsters list their own parts. RigOf is the entry point:
 * it builds a rig on the first request for a kind and hands out the stored one after that.
 * Distances are in picture pixels, with y pointing up.
 */
#include "content/art/fighter_rig.h"

#include <cmath>
#include <functional>
#include <map>

#include "content/art/draw.h"
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art {

using Engine::Color;
using Engine::Vector2;
using Palette::Darker;
using Palette::Hex;
using Palette::Lighter;

namespace {

using DrawPart = std::function<void(Picture&, Vector2 origin)>;

// A part drawn around its joint; `min` and `max` bound the drawing in pixels from the joint.
std::shared_ptr<Engine::Sprite> PartSprite(Vector2 min, Vector2 max, const DrawPart& draw) {
  constexpr float kMargin = 14;  // room for the outline and the soft edge
  // The picture is the bounds plus a margin on each side, rounded up to whole pixels. HeroLeg's
  // bounds from (-18, -72) to (30, 12) give 48 + 28 = 76 by 84 + 28 = 112. Anything drawn far
  // outside the bounds falls off the picture, so widen them when a part grows.
  const int width = static_cast<int>(std::ceil(max.x - min.x + 2 * kMargin));
  const int height = static_cast<int>(std::ceil(max.y - min.y + 2 * kMargin));
  Picture picture(width, height);
  const Vector2 origin{kMargin - min.x, kMargin - min.y};
  draw(picture, origin);
  // The pivot is the joint as a fraction of the picture, so the part turns about its joint. For
  // HeroLeg the joint lies at (32, 86), which gives 32 / 76 = 0.42 and 86 / 112 = 0.77.
  return picture.ToSprite({origin.x / width, origin.y / height});
}

const Color kInk = Palette::kOutline;
const Color kBoot = Hex(0x5B3A24);
const Color kGold = Hex(0xF2C14E);
const Color kWood = Palette::kWood;

// An eye looking right: dark oval with a glint.
void Eye(Picture& p, Vector2 at, float size) {
  // Everything scales with `size`: at 6 the glint sits 1.2 right of and 2.1 above the centre with
  // radius 1.92, which keeps it inside the dark oval.
  p.Draw(Shape::Ellipse(at, {size * 0.7f, size}), kInk);
  p.Draw(Shape::Circle(at + Vector2{size * 0.2f, size * 0.35f}, size * 0.32f), Color::White());
}

// A hero's leg hanging from the hip, the boot pointing forward.
std::shared_ptr<Engine::Sprite> HeroLeg(Color trousers, Color boot) {
  // The boot's centre is 59 below the hip and the hip joints are 67 above the ground, so the
  // boot's centre stands 8 above the feet line. Changing the leg's length means moving the hips as
  // well.
  return PartSprite({-18, -72}, {30, 12}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Capsule(o + Vector2{0, 0}, o + Vector2{0, -50}, 11.5f), trousers);
    p.DrawShaded(Shape::RoundedRect(o + Vector2{5, -59}, {16, 9}, 7), boot);
  });
}

// A sleeve from the shoulder with the hand at (4, -48).
std::shared_ptr<Engine::Sprite> HeroArm(Color sleeve, Color hand) {
  // The hand's centre here is the same point as kHand, which places weapons and muzzles. Move both
  // together or the weapon leaves the hand.
  return PartSprite({-14, -62}, {18, 12}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Capsule(o, o + Vector2{3, -40}, 10, 9), sleeve);
    p.DrawShaded(Shape::Circle(o + Vector2{4, -48}, 10.5f), hand);
  });
}

// The torso from the waist (0, 0) to the shoulders (y 78).
Shape Torso(Vector2 o, float halfWaist = 26, float halfShoulders = 30) {
  // Growing the outline by 6 widens each side, so the default half waist of 26 becomes 32 and the
  // top edge rises from 72 to the 78 given above.
  return Shape::Polygon({o + Vector2{-halfWaist, 4}, o + Vector2{halfWaist, 4},
                         o + Vector2{halfShoulders, 72}, o + Vector2{-halfShoulders, 72}})
      .Grown(6);
}

// These joints are measured from the feet. The torso's top reaches 60 + 78 = 138 and the neck is
// at 136, so the head overlaps the body and no gap opens between them.
const Vector2 kHipBack{-9, 67}, kHipFront{11, 67}, kWaist{0, 60}, kNeck{2, 136};
// The shoulders are measured from the feet too, but kHand is measured from the shoulder: the front
// hand rests at (14 + 4, 126 - 48) = (18, 78).
const Vector2 kShoulderBack{-14, 126}, kShoulderFront{14, 126}, kHand{4, -48};

// Adds the six parts every hero has. It has to run before a weapon is added, because "Arm/Weapon"
// hangs below "Arm" and the list keeps parents before children. The sorting orders leave 7 free
// for a weapon held behind the front arm and 9 upwards for things in front of it.
void AddHeroFrame(Rig& rig, std::shared_ptr<Engine::Sprite> leg, std::shared_ptr<Engine::Sprite> body,
                  std::shared_ptr<Engine::Sprite> head, std::shared_ptr<Engine::Sprite> arm,
                  std::shared_ptr<Engine::Sprite> backArm) {
  // A dim, slightly blue tint sets the far limbs back, so the same leg sprite can serve on both
  // sides.
  const Color back{0.72f, 0.72f, 0.78f, 1};
  rig.parts.push_back({"ArmBack", kShoulderBack, 1, std::move(backArm), back});
  // The leg is copied here and not moved, because the front leg below uses the same sprite.
  rig.parts.push_back({"LegBack", kHipBack, 2, leg, back});
  rig.parts.push_back({"LegFront", kHipFront, 3, leg});
  rig.parts.push_back({"Body", kWaist, 4, std::move(body)});
  rig.parts.push_back({"Head", kNeck, 6, std::move(head)});
  rig.parts.push_back({"Arm", kShoulderFront, 8, std::move(arm)});
}

Rig Knight() {
  const Color steel = Palette::kSteel, tabard = Hex(0x3E6FD8), plume = Hex(0xE04848);
  // Designated initializers must follow the order of the fields in Rig. Fields left out keep their
  // defaults, so the Knight topples on death with a lift of 22.
  Rig rig{.heightPixels = 236, .shadowWidthPixels = 110, .attack = AttackStyle::Throw};
  auto body = PartSprite({-64, -8}, {40, 86}, [=](Picture& p, Vector2 o) {
    // A round shield slung on the back.
    const Shape shield = Shape::Circle(o + Vector2{-30, 44}, 30);
    // Later shapes cover earlier ones, so the shield comes first and the torso hides the part of
    // it that lies behind the back.
    p.DrawShaded(shield, tabard);
    p.DrawRing(shield, 6, kGold);
    p.DrawShaded(Shape::Circle(o + Vector2{-30, 44}, 8), kGold, 3);
    p.DrawShaded(Torso(o), steel);
    p.DrawShaded(Shape::RoundedRect(o + Vector2{-4, 34}, {14, 32}, 6), tabard, 3);
    p.Draw(Shape::Capsule(o + Vector2{-4, 48}, o + Vector2{-4, 24}, 3), kGold);
    p.Draw(Shape::Capsule(o + Vector2{-13, 40}, o + Vector2{5, 40}, 3), kGold);
    p.DrawShaded(Shape::RoundedRect(o + Vector2{0, 10}, {32, 6}, 3), kBoot, 3);
    p.DrawShaded(Shape::RoundedRect(o + Vector2{8, 10}, {6, 5}, 2), kGold, 2);
  });
  auto head = PartSprite({-46, -10}, {48, 104}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Capsule(o + Vector2{-2, 70}, o + Vector2{-34, 86}, 13, 7), plume);
    const Shape helmet = Shape::Circle(o + Vector2{4, 36}, 37);
    p.DrawShaded(helmet, steel);
    // The intersection with the shrunken helmet keeps the face opening at least 6 inside the
    // helmet's edge, however far the rectangle reaches to the right.
    const Shape face = helmet.Grown(-6) & Shape::RoundedRect(o + Vector2{30, 24}, {22, 20}, 10);
    p.DrawOutlined(face, Palette::kSkin, 3);
    Eye(p, o + Vector2{27, 29}, 6);
    p.Draw(Shape::Circle(o + Vector2{36, 15}, 5), Hex(0xF29C8C, 0.6f), 4);
    p.DrawShaded(Shape::Capsule(o + Vector2{39, 50}, o + Vector2{40, 20}, 4.5f), steel, 3);
    p.DrawShaded(Shape::RoundedRect(o + Vector2{16, 48}, {30, 4}, 3), Darker(steel, 0.1f), 3);
  });
  auto sword = PartSprite({-20, -24}, {74, 118}, [=](Picture& p, Vector2 o) {
    // `d` runs along the blade, 60 degrees above the horizontal, and `n` points across it. The
    // joint is the middle of the grip: along(122) puts the tip at about (61, 106), and the
    // pommel's centre at -16 lands at about (-8, -14), both within the bounds.
    const Vector2 d{0.5f, 0.866f}, n{-0.866f, 0.5f};
    auto along = [&](float a, float side = 0) { return o + d * a + n * side; };
    p.DrawShaded(Shape::Polygon({along(16, -8), along(16, 8), along(98, 7), along(122, 0), along(98, -7)}),
                 steel, 4);
    p.Draw(Shape::Capsule(along(22), along(96), 1.5f), Darker(steel, 0.3f));
    p.DrawShaded(Shape::Capsule(along(-12), along(12), 5), Hex(0x6B3F22), 4);
    p.DrawShaded(Shape::Capsule(along(13, -17), along(13, 17), 5), kGold, 4);
    p.DrawShaded(Shape::Circle(along(-16), 6.5f), kGold, 4);
  });
  AddHeroFrame(rig, HeroLeg(Hex(0x4A5568), kBoot), body, head, HeroArm(steel, Hex(0xA9B4C2)),
               HeroArm(steel, Hex(0xA9B4C2)));
  // Order 7 puts the sword behind the arm at 8, so the fist closes over the grip.
  rig.parts.push_back({"Arm/Weapon", kHand, 7, sword});
  // The muzzle hangs on the arm, so it follows the hand through the throw.
  rig.muzzlePath = "Arm";
  rig.muzzle = kHand;
  return rig;
}

Rig Archer() {
  const Color hood = Hex(0x4F9A45), tunic = Hex(0x9A6536), leather = Hex(0x6E4322), string = Hex(0xEDE6D6);
  Rig rig{.heightPixels = 226, .shadowWidthPixels = 104, .attack = AttackStyle::Draw};
  auto body = PartSprite({-58, -8}, {40, 116}, [=](Picture& p, Vector2 o) {
    // The quiver on the back, arrows showing over the shoulder.
    for (float x : {-34.0f, -26.0f, -18.0f}) {
      p.DrawOutlined(Shape::Capsule(o + Vector2{x - 8, 60}, o + Vector2{x - 14, 106}, 2), kWood, 3);
      p.DrawOutlined(
          Shape::Polygon({o + Vector2{x - 20, 104}, o + Vector2{x - 8, 104}, o + Vector2{x - 15, 116}}),
          Palette::kPin, 3);
    }
    // The quiver covers the lower ends of the arrows drawn before it, and the torso then covers
    // the quiver's inner edge.
    p.DrawShaded(Shape::RoundedRect(o + Vector2{-28, 52}, {12, 34}, 6, -18), leather);
    p.DrawShaded(Torso(o, 24, 27), tunic);
    // The hood's cape over the shoulders.
    p.DrawShaded(
        Shape::Polygon({o + Vector2{-34, 78}, o + Vector2{30, 78}, o + Vector2{18, 50}, o + Vector2{-30, 44}})
            .Grown(4),
        hood);
    p.Draw(Shape::Capsule(o + Vector2{-24, 74}, o + Vector2{26, 8}, 3.5f), leather);
    p.DrawShaded(Shape::RoundedRect(o + Vector2{0, 10}, {30, 5}, 3), leather, 3);
  });
  auto head = PartSprite({-48, -10}, {48, 86}, [=](Picture& p, Vector2 o) {
    const Shape cowl = Shape::Circle(o + Vector2{2, 36}, 38) |
                       Shape::Capsule(o + Vector2{-14, 56}, o + Vector2{-40, 78}, 16, 5);
    p.DrawShaded(cowl, hood);
    // The circle shares the cowl's centre but has radius 33 against 38, which leaves a rim of at
    // least 5 of hood around the face.
    const Shape face = Shape::Ellipse(o + Vector2{24, 28}, {19, 22}) & Shape::Circle(o + Vector2{2, 36}, 33);
    p.DrawOutlined(face, Palette::kSkin, 3);
    Eye(p, o + Vector2{28, 32}, 6);
    p.Draw(Shape::Capsule(o + Vector2{22, 43}, o + Vector2{34, 41}, 2), Hex(0x6B3F22));
    p.Draw(Shape::Circle(o + Vector2{35, 17}, 5), Hex(0xF29C8C, 0.6f), 4);
  });
  // A bow held upright in the hand, the string on the archer's side.
  auto bow = PartSprite({-14, -66}, {30, 66}, [=](Picture& p, Vector2 o) {
    const Vector2 c = o + Vector2{-30, 0};
    // Subtracting a circle shifted to the left leaves a crescent. On the centre line the outer
    // edge is at -30 + 62 = 32 and the inner one at -36 + 58 = 22, so the limb is 10 thick there
    // and thins towards its ends. The rectangle trims the tips.
    const Shape limb = (Shape::Circle(c, 62) - Shape::Circle(c + Vector2{-6, 0}, 58)) &
                       Shape::RoundedRect(o + Vector2{10, 0}, {30, 58}, 0);
    p.DrawShaded(limb, Hex(0xA0642E), 4);
    p.Draw(Shape::Capsule(o + Vector2{-2, 55}, o + Vector2{-2, -55}, 1.3f), string);
    p.DrawShaded(Shape::RoundedRect(o + Vector2{28, 0}, {5, 10}, 3), leather, 3);
  });
  auto arrow = PartSprite({-4, -8}, {76, 8}, [=](Picture& p, Vector2 o) {
    p.DrawOutlined(Shape::Capsule(o + Vector2{6, 0}, o + Vector2{64, 0}, 2), kWood, 3);
    p.DrawOutlined(Shape::Polygon({o + Vector2{62, -6}, o + Vector2{76, 0}, o + Vector2{62, 6}}),
                   Palette::kSteel, 3);
    p.DrawOutlined(
        Shape::Polygon({o + Vector2{0, -6}, o + Vector2{14, -1}, o + Vector2{14, 1}, o + Vector2{0, 6}}),
        Palette::kDamage, 3);
  });
  AddHeroFrame(rig, HeroLeg(Hex(0x3F5F35), kBoot), body, head, HeroArm(tunic, Palette::kSkin),
               HeroArm(tunic, Palette::kSkin));
  // The bow is at 9, in front of the arm, and its arrow at 10, in front of the bow. The arrow's
  // tail joint is 60 behind the bow's, so its tip, 76 further on, rests at x 16, just short of the
  // limb's inner edge at 22.
  rig.parts.push_back({"Arm/Weapon", kHand + Vector2{4, 0}, 9, bow});
  // The nocked arrow shows only while the string is drawn.
  rig.parts.push_back({"Arm/Weapon/Arrow", {-60, 0}, 10, arrow, Color::White().WithAlpha(0)});
  rig.muzzlePath = "Arm";
  rig.muzzle = kHand;
  return rig;
}

Rig Mage() {
  const Color robe = Hex(0x7B52C9), hat = Hex(0x6A44B8), beard = Hex(0xF1F1F6);
  Rig rig{.heightPixels = 250, .shadowWidthPixels = 110, .attack = AttackStyle::Cast};
  auto body = PartSprite({-44, -58}, {44, 84}, [=](Picture& p, Vector2 o) {
    // A long robe flaring to the ankles.
    const Shape gown = Shape::Polygon({o + Vector2{-38, -50}, o + Vector2{40, -50}, o + Vector2{28, 74},
                                       o + Vector2{-26, 74}})
                           .Grown(5);
    p.DrawShaded(gown, robe);
    p.Draw(Shape::RoundedRect(o + Vector2{1, -48}, {42, 5}, 3), kGold);
    p.Draw(Shape::Capsule(o + Vector2{14, 70}, o + Vector2{22, -46}, 3.5f), kGold);
    p.DrawShaded(Shape::RoundedRect(o + Vector2{0, 12}, {31, 5}, 3), Hex(0x3C2A6E), 3);
    for (Vector2 star : {Vector2{-14, -20}, Vector2{-4, 40}, Vector2{-20, 24}})
      p.Draw(Shape::Circle(o + star, 3), Palette::kLightning);
  });
  auto head = PartSprite({-60, -44}, {56, 126}, [=](Picture& p, Vector2 o) {
    p.DrawOutlined(Shape::Circle(o + Vector2{8, 28}, 31), Palette::kSkin);
    Eye(p, o + Vector2{26, 34}, 5.5f);
    p.Draw(Shape::Capsule(o + Vector2{18, 44}, o + Vector2{34, 43}, 3), beard);
    p.DrawShaded(Shape::Polygon({o + Vector2{-18, 22}, o + Vector2{40, 22}, o + Vector2{26, -14},
                                 o + Vector2{10, -40}, o + Vector2{-6, -14}})
                     .Grown(3),
                 beard);
    p.DrawShaded(Shape::Circle(o + Vector2{38, 24}, 6), Hex(0xF0A888), 3);
    // A tall hat whose tip droops back.
    p.DrawShaded(Shape::Polygon({o + Vector2{-30, 50}, o + Vector2{40, 50}, o + Vector2{8, 104},
                                 o + Vector2{-40, 118}, o + Vector2{-18, 96}})
                     .Grown(3),
                 hat);
    p.DrawShaded(Shape::Ellipse(o + Vector2{6, 52}, {50, 10}), Darker(hat, 0.1f));
    p.Draw(Shape::Circle(o + Vector2{2, 76}, 5), Palette::kLightning);
  });
  // Leaning forward, so the orb glows in front of the face.
  const Vector2 up{0.34f, 0.94f}, side{0.94f, -0.34f};
  // The orb is a part of its own, 110 up the staff, at about (37, 103) from the hand. The prongs
  // run from 100 to 120 along the same line, so it sits between them. Changing `up` moves the
  // staff and the orb together.
  const Vector2 orbAt = up * 110;
  auto staff = PartSprite({-30, -60}, {64, 134}, [=](Picture& p, Vector2 o) {
    const Color wood = Hex(0x8A5A34);
    p.DrawShaded(Shape::Capsule(o - up * 56, o + up * 102, 5, 6), wood, 4);
    for (float s : {-1.0f, 1.0f})
      p.DrawShaded(Shape::Capsule(o + up * 100 + side * (12 * s), o + up * 120 + side * (15 * s), 4, 2), wood,
                   3);
  });
  auto orb = PartSprite({-26, -26}, {26, 26}, [=](Picture& p, Vector2 o) {
    p.DrawGlow(Shape::Circle(o, 12), Palette::kMagic.WithAlpha(0.6f), 14);
    // The highlight's centre is shifted up and to the left, which makes the flat circle look
    // round.
    p.DrawOutlined(Shape::Circle(o, 12), Fill::Radial(o + Vector2{-4, 4}, 14, Color::White(), Palette::kGem),
                   4);
  });
  // Legs hide under the robe; only the boots step out.
  auto leg = PartSprite({-16, -72}, {30, 8}, [=](Picture& p, Vector2 o) {
    // The boot keeps the heroes' ankle offset of -59 from the hip, so the shared hip joints fit
    // this leg too.
    p.DrawShaded(Shape::RoundedRect(o + Vector2{5, -59}, {15, 9}, 7), Hex(0x3C2A6E));
  });
  AddHeroFrame(rig, leg, body, head, HeroArm(robe, Palette::kSkin), HeroArm(robe, Palette::kSkin));
  rig.parts.push_back({"Arm/Weapon", kHand, 7, staff});
  rig.parts.push_back({"Arm/Weapon/Orb", orbAt, 9, orb});
  // `muzzle` keeps its zero default, so bolts leave from the orb's own joint, which is its centre.
  rig.muzzlePath = "Arm/Weapon/Orb";
  return rig;
}

Rig Goblin() {
  const Color skin = Palette::kGoblin, cloth = Hex(0x7A5230), eye = Hex(0xFFE14D);
  Rig rig{.heightPixels = 182, .shadowWidthPixels = 100, .attack = AttackStyle::Smash};
  auto leg = PartSprite({-16, -54}, {28, 10}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Capsule(o, o + Vector2{2, -36}, 9, 8), Darker(skin, 0.1f));
    p.DrawShaded(Shape::Ellipse(o + Vector2{8, -42}, {15, 8}), Darker(skin, 0.25f));
  });
  auto body = PartSprite({-40, -10}, {38, 78}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Ellipse(o + Vector2{-2, 36}, {30, 38}), skin);
    p.Draw(Shape::Ellipse(o + Vector2{8, 28}, {16, 20}), Lighter(skin, 0.3f), 6);
    p.DrawShaded(Shape::Polygon({o + Vector2{-30, 20}, o + Vector2{28, 20}, o + Vector2{18, -4},
                                 o + Vector2{4, 4}, o + Vector2{-12, -6}}),
                 cloth, 4);
    p.Draw(Shape::Capsule(o + Vector2{-30, 20}, o + Vector2{28, 20}, 3.5f), Darker(cloth, 0.35f));
  });
  auto head = PartSprite({-66, -26}, {62, 70}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Capsule(o + Vector2{-12, 30}, o + Vector2{-62, 54}, 13, 3), skin);
    p.Draw(Shape::Capsule(o + Vector2{-18, 32}, o + Vector2{-50, 48}, 5, 2), Hex(0xE59A8A));
    p.DrawShaded(Shape::Circle(o + Vector2{6, 24}, 33), skin);
    // A sharp grin with teeth.
    const Shape mouth = Shape::Polygon({o + Vector2{8, 4}, o + Vector2{38, 10}, o + Vector2{30, -6}});
    p.DrawOutlined(mouth, Hex(0x5A1E26), 3);
    p.Draw(Shape::Polygon({o + Vector2{16, 6}, o + Vector2{22, 7}, o + Vector2{19, 0}}), Color::White());
    p.Draw(Shape::Polygon({o + Vector2{27, 8}, o + Vector2{33, 9}, o + Vector2{29, 2}}), Color::White());
    p.DrawOutlined(Shape::Ellipse(o + Vector2{24, 34}, {9, 10}), eye, 3);
    p.Draw(Shape::Ellipse(o + Vector2{28, 33}, {3.5f, 6}), kInk);
    p.Draw(Shape::Capsule(o + Vector2{14, 48}, o + Vector2{36, 42}, 3.5f), Darker(skin, 0.5f));
    p.DrawShaded(Shape::Capsule(o + Vector2{34, 26}, o + Vector2{56, 16}, 8, 4), Lighter(skin, 0.05f), 4);
  });
  auto arm = PartSprite({-14, -56}, {18, 12}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Capsule(o, o + Vector2{3, -36}, 8, 7), skin);
    p.DrawShaded(Shape::Circle(o + Vector2{4, -42}, 9.5f), Darker(skin, 0.1f));
  });
  auto club = PartSprite({-20, -20}, {100, 100}, [=](Picture& p, Vector2 o) {
    const Vector2 d{0.62f, 0.78f};
    p.DrawShaded(Shape::Capsule(o - d * 12, o + d * 60, 5, 7), Hex(0x8A5A34), 4);
    const Shape head = Shape::Capsule(o + d * 56, o + d * 94, 12, 17);
    for (float a : {64.0f, 78.0f, 92.0f})
      for (float side : {-1.0f, 1.0f}) {
        // `side` flips the normal, so each of the three distances along the club gets a spike on
        // both edges. A spike's base lies 12 off the axis and its point at about 25.
        const Vector2 n{-d.y * side, d.x * side};
        const Vector2 base = o + d * a + n * 12;
        p.DrawOutlined(Shape::Polygon({base - d * 5, base + d * 5, base + n * 13}), Palette::kSteel, 3);
      }
    // The head is drawn after the spikes, so it covers their bases and they seem to grow out of
    // it.
    p.DrawShaded(head, Hex(0x9A6A3C), 4);
  });
  // The goblin has shorter limbs than the heroes, so it lists its own joints instead of using
  // AddHeroFrame. The names and sorting orders stay the same as theirs.
  const Color back{0.72f, 0.72f, 0.78f, 1};
  rig.parts.push_back({"ArmBack", {-14, 96}, 1, arm, back});
  rig.parts.push_back({"LegBack", {-10, 48}, 2, leg, back});
  rig.parts.push_back({"LegFront", {10, 48}, 3, leg});
  rig.parts.push_back({"Body", {0, 40}, 4, body});
  rig.parts.push_back({"Head", {8, 108}, 6, head});
  rig.parts.push_back({"Arm", {6, 96}, 8, arm});
  // The joint repeats the fist's centre from the arm's drawing, which is 6 higher than a hero's.
  rig.parts.push_back({"Arm/Weapon", {4, -42}, 7, club});
  rig.muzzlePath = "Arm/Weapon";
  rig.muzzle = {28, 78};
  return rig;
}

Rig Spitter() {
  const Color skin = Palette::kSpitter, belly = Hex(0xDCC8F4), spots = Hex(0x7A4CB8), lips = Hex(0xE86FA0);
  // The spitter flattens on death instead of toppling. It has no arms or weapon, so its parts list
  // is the shortest.
  Rig rig{.heightPixels = 196, .shadowWidthPixels = 130, .deathSplat = true, .attack = AttackStyle::Spit};
  auto leg = PartSprite({-18, -34}, {34, 10}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Capsule(o, o + Vector2{2, -18}, 12, 11), Darker(skin, 0.1f));
    p.DrawShaded(Shape::Ellipse(o + Vector2{10, -24}, {18, 8}), Darker(skin, 0.2f));
  });
  auto body = PartSprite({-84, -10}, {56, 104}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Capsule(o + Vector2{-36, 22}, o + Vector2{-78, 4}, 16, 5), skin);
    p.DrawShaded(Shape::Ellipse(o + Vector2{0, 48}, {52, 48}), skin);
    p.Draw(Shape::Ellipse(o + Vector2{16, 38}, {30, 32}), belly, 3);
    for (Vector2 s : {Vector2{-28, 70}, Vector2{-12, 84}, Vector2{-38, 44}, Vector2{-22, 52}})
      p.Draw(Shape::Circle(o + s, 6), spots, 2);
  });
  auto head = PartSprite({-40, -34}, {72, 76}, [=](Picture& p, Vector2 o) {
    p.DrawShaded(Shape::Ellipse(o + Vector2{16, 14}, {44, 34}), skin);
    // A wide mouth with green spit in it.
    const Shape mouth = Shape::Ellipse(o + Vector2{48, 2}, {16, 11});
    p.DrawOutlined(mouth.Grown(4), lips, 3);
    p.Draw(mouth, Hex(0x3A1430));
    p.Draw(Shape::Circle(o + Vector2{52, 0}, 6), Palette::kGlob);
    // Each eye is a skin-coloured bulge, a pale ball and a pupil, drawn in that order around one
    // offset. The bulges overlap the top of the head, so the eyes stand up from it.
    for (Vector2 e : {Vector2{4, 44}, Vector2{28, 42}}) {
      p.DrawShaded(Shape::Circle(o + e, 13), skin, 4);
      p.DrawOutlined(Shape::Circle(o + e + Vector2{1, 2}, 9), Hex(0xFFF2A8), 3);
      p.Draw(Shape::Ellipse(o + e + Vector2{5, 2}, {3.5f, 5.5f}), kInk);
    }
    p.Draw(Shape::Circle(o + Vector2{30, 20}, 4), spots, 2);
  });
  rig.parts.push_back({"LegBack", {-22, 30}, 2, leg, {0.72f, 0.72f, 0.78f, 1}});
  rig.parts.push_back({"LegFront", {16, 30}, 3, leg});
  rig.parts.push_back({"Body", {0, 18}, 4, body});
  rig.parts.push_back({"Head", {18, 118}, 6, head});
  rig.muzzlePath = "Head";
  // This is 8 ahead of the mouth's centre at (48, 2). With the head's joint at (18, 118), a glob
  // starts at (74, 120) from the feet when the figure is at rest.
  rig.muzzle = {56, 2};
  return rig;
}

Rig Make(FighterKind kind) {
  switch (kind) {
    case FighterKind::Knight:
      return Knight();
    case FighterKind::Archer:
      return Archer();
    case FighterKind::Mage:
      return Mage();
    case FighterKind::Goblin:
      return Goblin();
    case FighterKind::Spitter:
      return Spitter();
  }
  // Reached only by a value outside the enum, since every named kind returns above.
  return Knight();
}

}  // namespace

const Rig& RigOf(FighterKind kind) {
  // Drawing a rig is costly, so each one is kept until the program ends. A std::map doesn't move
  // its entries when others are added, so a reference returned earlier stays valid; a container
  // that relocates its elements would break that.
  static std::map<FighterKind, Rig> made;
  auto it = made.find(kind);
  if (it == made.end()) it = made.emplace(kind, Make(kind)).first;
  return it->second;
}

}  // namespace Quorvel::Tamberlo::Content::Art
