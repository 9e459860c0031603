/*
 * Checks that a reserve of copies made in advance hands them out just as fresh instances would
 * come out. The fixture supplies an inactive template with a child and a step counter, an inactive
 * holder where kept copies wait, and a parent that already has a child. The test fills the
 * reserve, empties it through both forms of Take, then takes once more.
 */
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "harness/harness.h"
#include "tamberlo/level/copy_reserve.h"

using Quorvel::Tamberlo::CopyReserve;

namespace {

// Counts its own life cycle calls, so a test can tell a copy that has merely been made from one
// that has been activated.
class Steps : public Engine::Component {
 public:
  int creates = 0, enables = 0;

 protected:
  void OnCreate() override { ++creates; }
  void OnEnable() override { ++enables; }
};

class CopyReserveTest : public ::testing::Test {
 protected:
  CopyReserveTest() {
    objectTemplate = Engine::SceneObject::Create("Template");
    // Inactive before Steps is added, so neither the template nor its copies run a step early.
    objectTemplate->SetActive(false);
    objectTemplate->GetTransform()->SetLocalPosition({1, 2, 0});
    objectTemplate->AddComponent<Steps>();
    Engine::SceneObject::Create("Child", objectTemplate->GetTransform());
    holder = Engine::SceneObject::Create("Holder");
    holder->SetActive(false);
    parent = Engine::SceneObject::Create("Parent")->GetTransform();
    // With a child already present, being last under the parent differs from being first.
    Engine::SceneObject::Create("Sibling", parent);
  }

  Testing::Harness h;
  Engine::SceneObject* objectTemplate = nullptr;
  Engine::SceneObject* holder = nullptr;
  Engine::Transform* parent = nullptr;
};

// A kept copy comes out where and as the copy Instantiate makes then would: last under its parent (or the
// scene root), in the template's placement or at the given pose, no step run until it is activated. Once
// none is kept, Take makes that copy.
TEST_F(CopyReserveTest, TakesKeptCopiesAsTheNewCopiesInstantiateWouldMake) {
  CopyReserve reserve;
  reserve.Prepare(*objectTemplate, 2, *holder->GetTransform());
  // The count is a level to reach, not a number to add: asking for 2 and then 1 leaves 2 kept, not
  // 3.
  reserve.Prepare(*objectTemplate, 1, *holder->GetTransform());
  ASSERT_EQ(holder->GetTransform()->Children().size(), 2u);
  // Remembered before taking, because the holder's child list shrinks as copies leave it.
  const Engine::Ref<Engine::Transform> kept[] = {holder->GetTransform()->Children()[0],
                                                 holder->GetTransform()->Children()[1]};

  Engine::SceneObject* placed = reserve.Take(*objectTemplate, parent);
  // Made after the kept copy was taken, so the parent's order is Sibling, placed, fresh.
  Engine::SceneObject* fresh = Engine::Instantiate(*objectTemplate, parent);
  EXPECT_TRUE(placed->GetTransform() == kept[0].Get() || placed->GetTransform() == kept[1].Get());
  EXPECT_EQ(parent->Children().size(), 3u);
  EXPECT_EQ(parent->Children()[1], placed->GetTransform()) << "last under its parent when taken";
  EXPECT_EQ(placed->GetTransform()->LocalPosition(), fresh->GetTransform()->LocalPosition());
  EXPECT_EQ(placed->GetTransform()->Children().size(), 1u);
  EXPECT_FALSE(placed->ActiveSelf());
  EXPECT_EQ(placed->GetComponent<Steps>()->creates, 0);

  Engine::SceneObject* posed = reserve.Take(*objectTemplate, {5, 6, 0}, Engine::Quaternion::Identity());
  EXPECT_EQ(posed->GetTransform()->Parent(), nullptr);
  EXPECT_EQ(posed->GetTransform()->Position(), (Engine::Vector3{5, 6, 0}));
  posed->SetActive(true);
  EXPECT_EQ(posed->GetComponent<Steps>()->creates, 1);
  EXPECT_EQ(posed->GetComponent<Steps>()->enables, 1);
  // Both kept copies were moved out of the holder, not duplicated from it.
  EXPECT_TRUE(holder->GetTransform()->Children().empty());

  Engine::SceneObject* made = reserve.Take(*objectTemplate, parent);
  EXPECT_NE(made, nullptr);
  // The reserve is empty by now, so this must be a third object and not one handed out earlier.
  EXPECT_FALSE(Engine::Ref<Engine::Transform>(made->GetTransform()) == kept[0] ||
               Engine::Ref<Engine::Transform>(made->GetTransform()) == kept[1]);
  EXPECT_EQ(parent->Children().back(), made->GetTransform());
}

}  // namespace
