/*
 * Checks a fixed-capacity array that is packed at the front and a grid that maps between cell
 * indices and positions. The array tests record removed items through a callback and look beyond
 * the current length to see what a vacated slot holds. The grid tests cover the row-wise index and
 * what the cells of ready-made grids hold at the start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "harness/harness.h"
#include "ossikern/containers/grid.h"
#include "ossikern/containers/stacked_array.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
constexpr const char* kOutOfRange = "Index is out of range.";

class StackedArrayTest : public ::testing::Test {
 protected:
  // The callback writes into the fixture, not into the array, so it stays valid when the array is
  // returned by value.
  StackedArray<std::string> Filled(int capacity, std::vector<std::string> items) {
    StackedArray<std::string> s(capacity, [this](std::string x) { removed.push_back(x); });
    for (auto& x : items) s.Add(x);
    return s;
  }
  Testing::Harness h;
  std::vector<std::string> removed;
};
}  // namespace

TEST_F(StackedArrayTest, FillsFromTheFrontUpToItsCapacity) {
  auto s = Filled(3, {"x", "y", "z"});
  EXPECT_TRUE(s.IsFull());
  // The value is the share still free: a full array gives 0, two of three filled gives 1/3, and
  // capacity 0 gives 0/0, which is NaN.
  EXPECT_EQ(s.FilledPercentage(), 0);
  s.Add("w");
  EXPECT_EQ(s.Length(), 3);
  std::vector<std::string> seen;
  for (const std::string& x : s) seen.push_back(x);
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_TRUE(std::isnan(StackedArray<int>(0).FilledPercentage()));
  EXPECT_TRUE(StackedArray<int>(0).IsFull());
}

TEST_F(StackedArrayTest, RemovingByIndexMovesTheLastIntoTheGapAndKeepsItsOldSlot) {
  auto s = Filled(3, {"x", "y", "z"});
  s.Remove(0);
  EXPECT_EQ(s.Length(), 2);
  EXPECT_EQ(s[0], "z");
  EXPECT_EQ(s[1], "y");
  // Slot 2 is past the length now but still holds z, because the move copies it without clearing
  // its source.
  EXPECT_EQ(s[2], "z");
  EXPECT_FLOAT_EQ(s.FilledPercentage(), 1.0f / 3);
  EXPECT_EQ(removed, (std::vector<std::string>{"x"}));
}

TEST_F(StackedArrayTest, RemovingTheOnlyOrTheLastElementLeavesItsSlotEmpty) {
  auto one = Filled(2, {"x"});
  // Index 1 is inside the capacity but past the length, so nothing is removed and no callback
  // runs.
  one.Remove(1);
  EXPECT_EQ(one.Length(), 1);
  one.Remove(0);
  EXPECT_EQ(one.Length(), 0);
  EXPECT_EQ(one[0], "");
  auto three = Filled(3, {"x", "y", "z"});
  // A string argument removes by value, an integer by index. Here z is the last element, so its
  // slot is emptied instead of keeping an old copy.
  three.Remove(std::string("z"));
  EXPECT_EQ(three.Length(), 2);
  EXPECT_EQ(three[2], "");
  three.Remove(std::string("absent"));
  EXPECT_EQ(three.Length(), 2);
  EXPECT_EQ(removed, (std::vector<std::string>{"x", "z"}));
}

TEST_F(StackedArrayTest, RemovingNoneCallsNoCallback) {
  int calls = 0;
  StackedArray<std::shared_ptr<int>> s(2, [&calls](std::shared_ptr<int>) { ++calls; });
  s.Add(nullptr);
  s.Remove(0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(s.Length(), 0);
}

TEST_F(StackedArrayTest, IndexerReachesTheWholeBackingArrayOnly) {
  auto s = Filled(3, {"x"});
  // Set accepts slot 2 although the length is 1, and it does not raise the length.
  s.Set(2, "far");
  EXPECT_EQ(s[2], "far");
  EXPECT_EQ(s.Length(), 1);
  EXPECT_EQ(s[-1], "");
  EXPECT_EQ(s[3], "");
  s.Set(3, "lost");
  // The three errors come from reading -1, reading 3 and setting 3; the failed reads return an
  // empty string.
  EXPECT_EQ(h.Log().Count(LogLevel::Error, kOutOfRange), 3);
}

TEST_F(StackedArrayTest, EnumerationChecksTheLengthBeforeEachStep) {
  auto s = Filled(4, {"x", "y"});
  std::vector<std::string> seen;
  for (const std::string& x : s) {
    // The added element is visited too, since the length is read again before each step.
    if (x == "x") s.Add("z");
    seen.push_back(x);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"x", "y", "z"}));
}

TEST(GridTest, ConvertsBetweenIndexAndPosition) {
  Grid<int> grid({3, 2});
  EXPECT_EQ(grid.Cells().size(), 6u);
  EXPECT_EQ(&grid.Cells(), &grid.Cells()) << "the cells themselves";
  // With a width of 3, index 4 is x 1 and y 1 (1 * 3 + 1), and position {2, 1} is 1 * 3 + 2 = 5.
  EXPECT_EQ(grid.IndexToGridPos(4), (Vector2Int{1, 1}));
  EXPECT_EQ(grid.GridPosToIndex({2, 1}), 5);
  // Without a check on x, {3, 0} would pass as index 3, which belongs to {0, 1}.
  for (Vector2Int outside : {Vector2Int{3, 0}, Vector2Int{0, 2}, Vector2Int{-1, 0}})
    EXPECT_EQ(grid.GridPosToIndex(outside), -1) << outside.ToString();
}

TEST(GridTest, ReadyMadeGridsHoldEmptyOrOwnCells) {
  Grid2D grid2D({2, 2});
  std::set<Cell2D*> distinct;
  // A set of four distinct pointers without null means that no two positions share a cell.
  for (auto& cell : grid2D.Cells()) distinct.insert(cell.get());
  EXPECT_EQ(distinct.size(), 4u);
  EXPECT_EQ(distinct.count(nullptr), 0u);
  Grid grid({2, 2});
  EXPECT_EQ(grid.Cells(), std::vector<std::shared_ptr<ICell>>(4));
}
