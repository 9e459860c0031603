/*
 * Checks the arithmetic, equality and hashing of a block of ten float stats in which attack speed
 * is special. Operators combine the other nine fields and keep the left operand's attack speed,
 * and equality ignores it. Hashing uses fewer fields than equality, so unequal blocks may share a
 * hash, but equal blocks must not differ in theirs.
 */
#include <gtest/gtest.h>

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "ossikern/character_stats.h"

using namespace Quorvel::Ossikern;

namespace {
// Gives the nine combined fields different values, so an operator that mixes up two fields is
// noticed: base 10 yields 10 to 18.
CharacterStats Block(float base, float attackSpeed) {
  return {base, base + 1, base + 2, base + 3, base + 4, base + 5, base + 6, base + 7, base + 8, attackSpeed};
}
}  // namespace

TEST(CharacterStatsTest, OperatorsCombineNineFieldsAndKeepTheLeftAttackSpeed) {
  const CharacterStats a = Block(10, 1);
  const CharacterStats b = Block(2, 5);
  struct Case {
    std::string name;
    CharacterStats result;
    std::function<float(float, float)> op;
  };
  const Case cases[] = {
      {"+", a + b, std::plus<float>()},
      {"-", a - b, std::minus<float>()},
      {"*", a * b, std::multiplies<float>()},
      {"/", a / b, std::divides<float>()},
      {"* 3", a * 3.0f, [](float x, float) { return x * 3.0f; }},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.result.attackSpeed, 1) << c.name;
    EXPECT_EQ(c.result.maxHealth, c.op(a.maxHealth, b.maxHealth)) << c.name;
    EXPECT_EQ(c.result.luck, c.op(a.luck, b.luck)) << c.name;
    EXPECT_EQ(c.result.pierce, c.op(a.pierce, b.pierce)) << c.name;
    EXPECT_EQ(c.result.armor, c.op(a.armor, b.armor)) << c.name;
  }
}

TEST(CharacterStatsTest, ZeroDivisorGivesTheFloatResultInThatFieldOnly) {
  CharacterStats a = Block(1, 2);
  CharacterStats b = Block(1, 2);
  b.defense = 0;
  a.health = 0;
  b.health = 0;
  // A positive number over 0 gives infinity, 0 over 0 gives NaN, and the untouched fields divide
  // to 1.
  const CharacterStats r = a / b;
  EXPECT_EQ(r.defense, std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(r.health));
  EXPECT_EQ(r.damage, 1);
}

TEST(CharacterStatsTest, EqualityLeavesOutAttackSpeedAndHashesSevenFields) {
  const CharacterStats a = Block(1, 1);
  CharacterStats speed = a;
  speed.attackSpeed = 9;
  EXPECT_TRUE(a.Equals(speed));
  EXPECT_EQ(a.GetHashCode(), speed.GetHashCode());
  // Luck and pierce count for equality but not for the hash, so changing one breaks equality and
  // keeps the hash.
  for (float CharacterStats::*field : {&CharacterStats::luck, &CharacterStats::pierce}) {
    CharacterStats other = a;
    other.*field += 1;
    EXPECT_FALSE(a == other);
    EXPECT_EQ(a.GetHashCode(), other.GetHashCode());
  }
  CharacterStats damage = a;
  damage.damage += 1;
  EXPECT_FALSE(a == damage);
}

TEST(CharacterStatsTest, NaNEqualsNaNAndZerosEqualEachOther) {
  CharacterStats x, y;
  x.health = y.health = std::numeric_limits<float>::quiet_NaN();
  x.armor = 0.0f;
  // 0.0 and -0.0 compare equal but differ in their bits, so hashing the raw bits would break the
  // rule that equal blocks hash alike.
  y.armor = -0.0f;
  EXPECT_TRUE(x.Equals(y));
  EXPECT_EQ(x.GetHashCode(), y.GetHashCode());
  EXPECT_EQ(std::hash<CharacterStats>()(x), std::hash<CharacterStats>()(y));
}

TEST(CharacterStatsTest, EqualsWithAnythingElseIsFalse) {
  const CharacterStats a = Block(1, 1);
  EXPECT_FALSE(a.Equals(std::any()));
  EXPECT_FALSE(a.Equals(std::any(5)));
  // Still equal with attack speed 7 against 1.
  EXPECT_TRUE(a.Equals(std::any(Block(1, 7))));
}
