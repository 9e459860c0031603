#pragma once
// The numbers of a fighter, combined field by field. Every combining operator keeps the left operand's
// attackSpeed, so a composed block attacks at the rate of the block it started from; equality leaves
// attackSpeed out too.
#include <any>
#include <cstddef>
#include <functional>

namespace Quorvel::Ossikern {

struct CharacterStats {
  float maxHealth = 0;
  float damage = 0;
  float defense = 0;
  float critical = 0;
  float dodge = 0;
  float luck = 0;
  float pierce = 0;
  float health = 0;
  float armor = 0;
  float attackSpeed = 0;

  // Field equality in which NaN equals NaN and +0 equals -0.
  bool Equals(const CharacterStats& other) const;
  // False for anything that does not hold a stat block.
  bool Equals(const std::any& obj) const;
  // Mixes maxHealth, health, armor, damage, defense, critical and dodge only.
  int GetHashCode() const;
  bool operator==(const CharacterStats& other) const { return Equals(other); }
};

CharacterStats operator+(CharacterStats a, CharacterStats b);
CharacterStats operator-(CharacterStats a, CharacterStats b);
CharacterStats operator*(CharacterStats a, CharacterStats b);
CharacterStats operator/(CharacterStats a, CharacterStats b);
CharacterStats operator*(CharacterStats a, float f);

}  // namespace Quorvel::Ossikern

template <>
struct std::hash<Quorvel::Ossikern::CharacterStats> {
  std::size_t operator()(const Quorvel::Ossikern::CharacterStats& s) const noexcept {
    return static_cast<std::size_t>(s.GetHashCode());
  }
};
