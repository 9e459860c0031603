#include "ossikern/character_stats.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Quorvel::Ossikern {
namespace {

bool FieldEquals(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Equal fields must hash alike: every NaN and both zeros give one pattern each.
std::uint32_t FieldBits(float v) {
  if (std::isnan(v)) v = std::numeric_limits<float>::quiet_NaN();
  if (v == 0) v = 0;
  return std::bit_cast<std::uint32_t>(v);
}

// The nine combined fields, with the left operand's attackSpeed.
template <class Op>
CharacterStats Combine(const CharacterStats& a, const CharacterStats& b, Op op) {
  CharacterStats r = a;
  r.maxHealth = op(a.maxHealth, b.maxHealth);
  r.damage = op(a.damage, b.damage);
  r.defense = op(a.defense, b.defense);
  r.critical = op(a.critical, b.critical);
  r.dodge = op(a.dodge, b.dodge);
  r.luck = op(a.luck, b.luck);
  r.pierce = op(a.pierce, b.pierce);
  r.health = op(a.health, b.health);
  r.armor = op(a.armor, b.armor);
  return r;
}

}  // namespace

bool CharacterStats::Equals(const CharacterStats& o) const {
  return FieldEquals(maxHealth, o.maxHealth) && FieldEquals(health, o.health) &&
         FieldEquals(armor, o.armor) && FieldEquals(damage, o.damage) && FieldEquals(defense, o.defense) &&
         FieldEquals(critical, o.critical) && FieldEquals(dodge, o.dodge) && FieldEquals(luck, o.luck) &&
         FieldEquals(pierce, o.pierce);
}

bool CharacterStats::Equals(const std::any& obj) const {
  const auto* other = std::any_cast<CharacterStats>(&obj);
  return other && Equals(*other);
}

int CharacterStats::GetHashCode() const {
  std::uint32_t h = 17;
  for (float v : {maxHealth, health, armor, damage, defense, critical, dodge}) h = h * 31u + FieldBits(v);
  return static_cast<int>(h);
}

CharacterStats operator+(CharacterStats a, CharacterStats b) {
  return Combine(a, b, [](float x, float y) { return x + y; });
}
CharacterStats operator-(CharacterStats a, CharacterStats b) {
  return Combine(a, b, [](float x, float y) { return x - y; });
}
CharacterStats operator*(CharacterStats a, CharacterStats b) {
  return Combine(a, b, [](float x, float y) { return x * y; });
}
CharacterStats operator/(CharacterStats a, CharacterStats b) {
  return Combine(a, b, [](float x, float y) { return x / y; });
}
CharacterStats operator*(CharacterStats a, float f) {
  return Combine(a, a, [f](float x, float) { return x * f; });
}

}  // namespace Quorvel::Ossikern
