#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "harness/harness.h"

using namespace Engine;

namespace {

struct Flags {
  bool held, pressed, released;
  bool operator==(const Flags&) const = default;
};
Flags Now() {
  return {Input::PointerHeld(), Input::PointerPressedThisFrame(), Input::PointerReleasedThisFrame()};
}
std::ostream& operator<<(std::ostream& os, const Flags& f) {
  return os << "held " << f.held << " pressed " << f.pressed << " released " << f.released;
}

}  // namespace

TEST(Input, PointerFlagsFollowTheFrames) {
  Testing::Harness h;
  Testing::PointerDown({10, 20});
  EXPECT_EQ(Now(), (Flags{false, false, false}));  // applied at the next input phase only
  h.Step();
  EXPECT_EQ(Now(), (Flags{true, true, false}));
  EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));

  Testing::PointerMove({15, 25});
  h.Step();
  EXPECT_EQ(Now(), (Flags{true, false, false}));
  EXPECT_EQ(Input::PointerPosition(), Vector2(15, 25));

  Testing::PointerUp({16, 26});
  h.Step();
  EXPECT_EQ(Now(), (Flags{false, false, true}));
  EXPECT_EQ(Input::PointerPosition(), Vector2(16, 26));
  h.Step();
  EXPECT_EQ(Now(), (Flags{false, false, false}));

  // A tap within one frame shows both edges and ends up released.
  Testing::PointerDown({1, 1});
  Testing::PointerUp({1, 1});
  h.Step();
  EXPECT_EQ(Now(), (Flags{false, true, true}));
}

TEST(Input, RepeatedEdgesAreIgnoredAndResetClearsThePointer) {
  Testing::Harness h;
  Testing::PointerUp({0, 0});  // a release without a press
  h.Step();
  EXPECT_EQ(Now(), (Flags{false, false, false}));

  Testing::PointerDown({5, 5});
  h.Step();
  Testing::PointerDown({6, 6});  // a second press while held
  h.Step();
  EXPECT_EQ(Now(), (Flags{true, false, false}));

  Testing::PointerMove({7, 7});
  {
    Testing::Harness fresh;  // a new world forgets the held pointer and what was queued for it
    fresh.Step();
    EXPECT_EQ(Now(), (Flags{false, false, false}));
    EXPECT_EQ(Input::PointerPosition(), Vector2(0, 0));
  }
}
