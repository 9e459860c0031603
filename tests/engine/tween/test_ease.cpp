/*
 * Checks the easing curves by properties they share and by known values. One loop walks the whole
 * enum for end points, continuity and symmetry, using the position of each enumerator to tell In,
 * Out and InOut apart. Tables of sample points then pin down individual curves, which the shared
 * properties alone could not distinguish.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Engine {
namespace {

TEST(TweenEase, EveryEaseRunsFromExactlyZeroToExactlyOneWithoutJumps) {
  // This relies on enum order: Linear is 0, then each family follows as In, Out, InOut, so the
  // remainder by 3 gives the kind. InOutBounce must stay last, or later eases go unchecked.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(ApplyEase(e, 0), 0) << i;
    EXPECT_EQ(ApplyEase(e, 1), 1) << i;
    // The end points could be special-cased, so a point just inside each end shows that the curve
    // really arrives there.
    EXPECT_NEAR(ApplyEase(e, 1e-6f), 0, 0.01f) << i;
    EXPECT_NEAR(ApplyEase(e, 1 - 1e-6f), 1, 0.01f) << i;
    // The halves of an InOut ease meet in the middle.
    if (i % 3 == 0 && i > 0) {
      EXPECT_NEAR(ApplyEase(e, 0.5f), 0.5f, 1e-5f) << i;
      EXPECT_NEAR(ApplyEase(e, 0.4999f), ApplyEase(e, 0.5001f), 0.05f) << i;
    }
    // Out mirrors In.
    if (i % 3 == 1) {
      for (float t : {0.1f, 0.3f, 0.7f})
        EXPECT_NEAR(ApplyEase(static_cast<Ease>(i + 1), t), 1 - ApplyEase(e, 1 - t), 1e-5f) << i;
    }
  }
  struct Known {
    Ease ease;
    float t, value;
  };
  // For example, InOutQuart at 0.25 is 8 * 0.25^4 = 0.03125, and OutQuad at 0.5 is 1 - 0.5^2 =
  // 0.75.
  for (Known k : std::vector<Known>{{Ease::Linear, 0.3f, 0.3f},
                                    {Ease::OutQuad, 0.5f, 0.75f},
                                    {Ease::InCubic, 0.5f, 0.125f},
                                    {Ease::InOutQuart, 0.25f, 0.03125f},
                                    {Ease::InQuint, 0.5f, 0.03125f},
                                    {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
                                    {Ease::InExpo, 0.5f, 0.03125f},
                                    {Ease::OutCirc, 0.6f, std::sqrt(0.84f)},
                                    {Ease::OutElastic, 0.5f, 1.015625f},
                                    {Ease::InBack, 0.5f, -0.0876975f},
                                    {Ease::OutBounce, 0.5f, 0.765625f}})
    EXPECT_NEAR(ApplyEase(k.ease, k.t), k.value, 1e-5f) << static_cast<int>(k.ease);
}

TEST(TweenEase, InOutBackAndInOutElasticFollowTheStandardCurves) {
  struct Known {
    float t, back, elastic;
  };
  // InOutBack overshoots by 1.70158 * 1.525; InOutElastic swings with a period of 0.45 of each half.
  for (Known k : std::vector<Known>{{0.1f, -0.0375186f, 0.0003392f},
                                    {0.2f, -0.0925557f, -0.0039062f},
                                    {0.3f, -0.0788335f, 0.0239389f},
                                    {0.4f, 0.0899258f, -0.1174616f},
                                    {0.6f, 0.9100742f, 1.1174616f},
                                    {0.8f, 1.0925557f, 1.0039062f},
                                    {0.9f, 1.0375186f, 0.9996608f}}) {
    // The halves mirror each other: back at 0.6 is 1 - 0.0899258 = 0.9100742, one minus its value
    // at 0.4.
    EXPECT_NEAR(ApplyEase(Ease::InOutBack, k.t), k.back, 1e-5f) << k.t;
    EXPECT_NEAR(ApplyEase(Ease::InOutElastic, k.t), k.elastic, 1e-5f) << k.t;
  }
}

}  // namespace
}  // namespace Engine
