#pragma once
// The frames and objects the tween suites share.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "harness/harness.h"

namespace Engine {

class TweenTest : public ::testing::Test {
 protected:
  Transform* NewTransform(Vector3 position = {}) {
    Transform* t = SceneObject::Create("Tweened")->GetTransform();
    t->SetPosition(position);
    return t;
  }

  Testing::Harness h;  // frames of 0.02 s
};

}  // namespace Engine
