/*
 * Drives scene objects and their components through creation, activation, frames, copying,
 * look-ups, transforms and destruction. Recorder components append lines such as a.create to one
 * shared journal, and tests compare it whole, so both the calls made and their order count. Adding
 * a component to an active object runs its create and enable steps at once, while start, update
 * and the destroy steps wait for h.Step. The copy tests hang on references declared through
 * WithRefs or WithParts, which a copy must point back into itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "harness/expect.h"
#include "harness/harness.h"
#include "harness/journal.h"

using namespace Engine;

namespace {
using Testing::Journal;

// Logs its tag with each of six lifecycle steps. The fixed and late steps are not overridden, so
// they leave no line in the journal.
class Recorder : public Component {
 public:
  std::string tag = "r";
  // Lower values run earlier, in frames as well as when an activation batch ends.
  int order = 0;
  int ExecutionOrder() const override { return order; }

 protected:
  void OnCreate() override { Journal().push_back(tag + ".create"); }
  void OnEnable() override { Journal().push_back(tag + ".enable"); }
  void OnStart() override { Journal().push_back(tag + ".start"); }
  void OnUpdate() override { Journal().push_back(tag + ".update"); }
  void OnDisable() override { Journal().push_back(tag + ".disable"); }
  void OnDestroy() override { Journal().push_back(tag + ".destroy"); }
};

// Replaces the update step without calling the base, so an update line beside derivedUpdate for
// the same tag would mean the base ran too.
class Derived : public Recorder {
 protected:
  void OnUpdate() override { Journal().push_back(tag + ".derivedUpdate"); }
};

// Holds references into its own tree and out of it, bare, in lists and inside records beside plain values.
struct Named {
  std::string name;
  float weight = 0;
  Vector2 at;
  Color tint;
  // References here sit two lists deep, in a record that is itself in a list, and still have to be
  // repointed in a copy.
  std::vector<Ref<SceneObject>> objects;
};
struct LinkerRefs {
  Ref<SceneObject> inner;
  Ref<SceneObject> outer;
  std::vector<Ref<Recorder>> recorders;
  std::vector<Named> named;
};
class Linker : public WithRefs<Component, LinkerRefs> {};

// Parts of its own on top of the references its base declares.
struct ChainParts {
  Ref<Recorder> first;
  // Points at the component that holds it; in a copy it must name the copy.
  Ref<Linker> self;
};
class Chain : public WithParts<Linker, ChainParts> {
 public:
  Recorder* First() const { return first.Get(); }
  Linker* Self() const { return self.Get(); }
};

// The fields are set in the callback because on an active object the create step runs inside the
// call: a tag set afterwards would log r.create. The callback captures the parameters by reference
// and moves the tag out, so it has to run once, and before AddComponentWith returns.
Recorder* AddRecorder(SceneObject* o, std::string tag, int order = 0) {
  return o->AddComponentWith<Recorder>([&](Recorder& r) {
    r.tag = std::move(tag);
    r.order = order;
  });
}

// Interfaces beside Component, on either side of it, so the interface sits at an offset in one of them.
class IFace {
 public:
  virtual ~IFace() = default;
  virtual int Value() const = 0;
};
// With IFace as the first base, the Component part starts further in, so a Component pointer has
// to be shifted to give an IFace pointer.
class FaceFirst : public IFace, public Component {
 public:
  int value = 1;
  int Value() const override { return value; }
};
class FaceLast : public Component, public IFace {
 public:
  int value = 2;
  int Value() const override { return value; }
};

// A transform that computes its local position from a field it does not watch, as layout rectangles do.
class Anchored : public Transform {
 public:
  Vector3 anchor;
  // A plain write to anchor notifies nobody, so a world position cached from an earlier value
  // would be stale; poses below have to ask again.
  Vector3 LocalPosition() const override { return anchor; }
  void SetLocalPosition(Vector3 p) override { anchor = p; }
};

class ObjectsTest : public ::testing::Test {
 protected:
  // The journal is shared between tests, so lines from the one before would spoil the comparisons.
  // h is a member and already built here, so lines logged while it was built go as well.
  void SetUp() override { Journal().clear(); }
  Testing::Harness h;
};
}  // namespace

TEST_F(ObjectsTest, StepsRunInLifecycleOrder) {
  auto* o = SceneObject::Create("a");
  AddRecorder(o, "a");
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.create", "a.enable"}));
  h.Step(2);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(ObjectsTest, DestroyedObjectReadsAsNoneAtOnceAndSkipsLaterSteps) {
  auto* o = SceneObject::Create("a");
  auto* r = AddRecorder(o, "a");
  Ref<SceneObject> ro = o;
  Ref<Recorder> rr = r;
  h.Step();
  Journal().clear();
  Destroy(o);
  // The references turn empty on the Destroy call, though the disable and destroy steps are still
  // to come.
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rr);
  EXPECT_TRUE(ro == nullptr);
  EXPECT_TRUE(Journal().empty()) << "destruction waits for the end of the frame";
  h.Step();
  // No a.update line: an object marked for destruction takes no part in the updates of the frame
  // that removes it.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"a.disable", "a.destroy"}));
  EXPECT_FALSE(ro);
}

TEST_F(ObjectsTest, ParentDisablesBeforeChildAndReentrantActivationIsSafe) {
  auto* parent = SceneObject::Create("p");
  auto* child = SceneObject::Create("c", parent->GetTransform());
  AddRecorder(parent, "p");
  AddRecorder(child, "c");
  Journal().clear();
  parent->SetActive(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"p.disable", "c.disable"}));
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());

  // A step that deactivates its own object while activation runs: the later components never enable.
  class Deactivator : public Component {
   protected:
    void OnEnable() override {
      Journal().push_back("deactivator.enable");
      // Runs inside the outer SetActive(true), which must notice the change before it goes on to
      // the next component.
      Object()->SetActive(false);
    }
    void OnDisable() override { Journal().push_back("deactivator.disable"); }
  };
  Journal().clear();
  auto* x = SceneObject::Create("x");
  // Inactive while the components are added, so that a single SetActive(true) meets both of them;
  // otherwise the first would switch the object off as it was added.
  x->SetActive(false);
  x->AddComponent<Deactivator>();
  AddRecorder(x, "x");
  x->SetActive(true);
  // Not even x.create appears: each component is created and enabled in turn, and the turn of the
  // second never comes.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"deactivator.enable", "deactivator.disable"}));
  EXPECT_FALSE(x->ActiveSelf());
}

TEST_F(ObjectsTest, CreationWaitsUntilFirstActiveAndComponentFlagGatesEnable) {
  auto* holder = SceneObject::Create("holder");
  holder->SetActive(false);
  auto* o = SceneObject::Create("o", holder->GetTransform());
  auto* r = AddRecorder(o, "o");
  // o is active itself, but its parent is not, so even the create step waits.
  EXPECT_TRUE(Journal().empty());
  r->SetEnabled(false);
  holder->SetActive(true);
  // A component switched off is still created when its object first becomes active; only enable is
  // held back.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"o.create"}));
  r->SetEnabled(true);
  EXPECT_EQ(Journal().back(), "o.enable");
}

TEST_F(ObjectsTest, FrameStepsFollowExecutionOrderAndOnlyMostDerivedRuns) {
  auto* o = SceneObject::Create("o");
  AddRecorder(o, "zero", 0);
  AddRecorder(o, "early", -300);
  o->AddComponentWith<Derived>([](Derived& d) {
    d.tag = "derived";
    d.order = -1000;
  });
  AddRecorder(o, "mid", -100);
  h.Step();
  std::vector<std::string> updates;
  for (auto& s : Journal())
    if (s.find("pdate") != std::string::npos) updates.push_back(s);
  EXPECT_EQ(updates,
            (std::vector<std::string>{"derived.derivedUpdate", "early.update", "mid.update", "zero.update"}));
}

TEST_F(ObjectsTest, BatchRunsCreationInExecutionOrderAfterFieldsAreSet) {
  {
    // Holds back create and enable until its destructor runs at the closing brace. Without it,
    // late would log both lines as soon as it was added, ahead of first.
    ActivationBatch batch;
    auto* o = SceneObject::Create("o");
    AddRecorder(o, "late", 0);
    AddRecorder(o, "first", -1000);
    EXPECT_TRUE(Journal().empty());
  }
  EXPECT_EQ(Journal(),
            (std::vector<std::string>{"first.create", "first.enable", "late.create", "late.enable"}));
}

TEST_F(ObjectsTest, CopiesRepointInnerReferencesAndKeepOuterOnes) {
  auto* outside = SceneObject::Create("outside");
  auto* templ = SceneObject::Create("template");
  // Switched off before the part is added, so the template logs nothing and the journal checks
  // below see the copy alone.
  templ->SetActive(false);
  auto* part = SceneObject::Create("part", templ->GetTransform());
  auto* rec = AddRecorder(part, "part");
  auto* link = templ->AddComponent<Linker>();
  link->inner = part;
  link->outer = outside;
  link->recorders = {rec};

  auto* copy = Instantiate(*templ);
  EXPECT_FALSE(copy->ActiveSelf());
  auto* copyLink = copy->GetComponent<Linker>();
  ASSERT_NE(copyLink, nullptr);
  EXPECT_NE(copyLink, link);
  // part lies inside the copied tree, so the reference moves to its counterpart there; outside
  // does not, so that one stays.
  EXPECT_EQ(copyLink->inner.Get(), copy->GetTransform()->GetChild(0)->Object());
  EXPECT_EQ(copyLink->outer.Get(), outside);
  ASSERT_EQ(copyLink->recorders.size(), 1u);
  EXPECT_EQ(copyLink->recorders[0]->Object(), copyLink->inner.Get());
  EXPECT_EQ(copyLink->recorders[0]->tag, "part") << "fields are copied";
  EXPECT_TRUE(Journal().empty()) << "an inactive copy waits for its creation step";
  copy->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"part.create", "part.enable"}));
  EXPECT_EQ(link->inner.Get(), part) << "the template is untouched";
}

TEST_F(ObjectsTest, CopiesRepointEveryDeclaredReferenceOfBaseAndParts) {
  auto* outside = SceneObject::Create("outside");
  auto* templ = SceneObject::Create("template");
  auto* part = SceneObject::Create("part", templ->GetTransform());
  auto* rec = AddRecorder(part, "part");
  auto* chain = templ->AddComponent<Chain>();
  chain->inner = part;
  // One list mixes both kinds: objects[0] must become the copied part while objects[1] keeps
  // naming outside. Name, weight and position are plain values and are copied as they are.
  chain->named = {{"both", 2.5f, {1, 2}, {}, {part, outside}}};
  chain->SetParts({rec, chain});

  auto* copy = Instantiate(*templ);
  auto* copyPart = copy->GetTransform()->GetChild(0)->Object();
  auto* copyChain = copy->GetComponent<Chain>();
  EXPECT_EQ(copyChain->inner.Get(), copyPart);
  ASSERT_EQ(copyChain->named.size(), 1u);
  EXPECT_EQ(copyChain->named[0].name, "both");
  EXPECT_EQ(copyChain->named[0].weight, 2.5f);
  EXPECT_EQ(copyChain->named[0].at.y, 2);
  EXPECT_EQ(copyChain->named[0].objects[0].Get(), copyPart);
  EXPECT_EQ(copyChain->named[0].objects[1].Get(), outside);
  EXPECT_EQ(copyChain->First(), copyPart->GetComponent<Recorder>());
  EXPECT_EQ(copyChain->Self(), copyChain);
  EXPECT_EQ(chain->First(), rec) << "the template is untouched";
}

TEST_F(ObjectsTest, CopyUnderInactiveParentCreatesOnlyWhenFirstActive) {
  auto* templ = SceneObject::Create("template");
  AddRecorder(templ, "t");
  auto* holder = SceneObject::Create("holder");
  holder->SetActive(false);
  Journal().clear();
  auto* copy = Instantiate(*templ, holder->GetTransform());
  EXPECT_TRUE(Journal().empty());
  // Becoming a root takes the copy out of the inactive tree, and both steps run within SetParent.
  copy->GetTransform()->SetParent(nullptr);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"t.create", "t.enable"})) << "re-parenting out activates it";
}

TEST_F(ObjectsTest, SiblingOrderMovesChildrenAndRootsAlike) {
  auto* parent = SceneObject::Create("parent")->GetTransform();
  Transform* a = SceneObject::Create("a", parent)->GetTransform();
  Transform* b = SceneObject::Create("b", parent)->GetTransform();
  Transform* x = SceneObject::Create("x")->GetTransform();
  Transform* y = SceneObject::Create("y")->GetTransform();
  // The children go from a, b to b, a, and the roots from parent, x, y to parent, y, x.
  a->SetAsLastSibling();
  x->SetAsLastSibling();
  EXPECT_EQ(b->SiblingIndex(), 0);
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(x->SiblingIndex(), y->SiblingIndex() + 1) << "a root moves among its scene's roots";
  x->SetAsFirstSibling();
  EXPECT_EQ(x->SiblingIndex(), 0);
  EXPECT_EQ(parent->SiblingIndex(), 1);
}

TEST_F(ObjectsTest, LookupsByTypeOnObjectChildrenParentsAndScenes) {
  auto* root = SceneObject::Create("root");
  auto* mid = SceneObject::Create("mid", root->GetTransform());
  auto* leaf = SceneObject::Create("leaf", mid->GetTransform());
  auto* r = AddRecorder(leaf, "leaf");
  AddRecorder(root, "root");
  EXPECT_EQ(leaf->GetComponent<Recorder>(), r);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), r);
  // The search upwards starts at the object itself, so leaf finds its own recorder and not the one
  // on root.
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(mid->GetComponentInParent<Recorder>(), root->GetComponent<Recorder>());
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 2u);

  leaf->SetActive(false);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(), nullptr);
  EXPECT_EQ(mid->GetComponentInChildren<Recorder>(true), r);
  EXPECT_EQ(FindObjectsOfType<Recorder>().size(), 1u);
  root->SetActive(false);
  EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), nullptr);
  EXPECT_NE(leaf->GetComponentInParent<Recorder>(true), nullptr);
}

TEST_F(ObjectsTest, LookupsByBaseMostDerivedAndInterfaceHoldOnCopiesAndAfterDestroy) {
  auto* a = SceneObject::Create("a");
  auto* recorder = AddRecorder(a, "rec");
  auto* last = a->AddComponent<FaceLast>();
  auto* b = SceneObject::Create("b", a->GetTransform());
  auto* first = b->AddComponent<FaceFirst>();
  auto* derived = b->AddComponent<Derived>();
  // The casts to void* let the raw addresses be compared. Without an offset between them, a
  // look-up that forgot to shift the pointer would still give the right answer.
  ASSERT_NE(static_cast<void*>(static_cast<IFace*>(first)),
            static_cast<void*>(static_cast<Component*>(first)))
      << "the interface must sit at an offset for this test";

  // Asked twice: the first answer fills the table, the second reads it.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(a->GetComponent<Recorder>(), recorder);
    EXPECT_EQ(a->GetComponent<Derived>(), nullptr) << "a base is not its subclass";
    EXPECT_EQ(b->GetComponent<Recorder>(), derived) << "a subclass is found by its base";
    EXPECT_EQ(b->GetComponent<Derived>(), derived);
    EXPECT_EQ(a->GetComponent<IFace>(), static_cast<IFace*>(last));
    EXPECT_EQ(b->GetComponent<IFace>(), static_cast<IFace*>(first));
    EXPECT_EQ(b->GetComponent<IFace>()->Value(), 1);
    EXPECT_EQ(b->GetComponent<FaceFirst>(), first);
    // The transform is a component too and the first one on the object, so asking for the common
    // base finds it.
    EXPECT_EQ(b->GetComponent<Component>(), b->GetTransform());
    EXPECT_EQ(b->GetComponent<Linker>(), nullptr);
    EXPECT_EQ(b->GetComponentInParent<FaceLast>(), last);
    EXPECT_EQ(a->GetComponentInChildren<FaceFirst>(), first);
    std::vector<IFace*> faces;
    a->GetComponentsInChildren(faces);
    EXPECT_EQ(faces, (std::vector<IFace*>{last, first}));
    EXPECT_EQ(FindObjectsOfType<IFace>(), faces);
    EXPECT_EQ(FindObjectOfType<Recorder>(), recorder);
  }

  // The copies carry their class: the same answers on the copy, each pointing into it.
  auto* copyFirst = Instantiate(*first);
  // Instantiate on a component copies the object that holds it and returns the matching component
  // of the copy.
  ASSERT_NE(copyFirst, nullptr);
  EXPECT_NE(copyFirst, first);
  SceneObject* copyB = copyFirst->Object();
  EXPECT_EQ(copyB->GetComponent<IFace>(), static_cast<IFace*>(copyFirst));
  EXPECT_EQ(copyB->GetComponent<Recorder>(), copyB->GetComponent<Derived>());
  EXPECT_NE(copyB->GetComponent<Recorder>(), nullptr);
  SceneObject* copyA = Instantiate(*a);
  // Down to the copied child and up again: the path must end at the copy's own FaceLast, not at
  // the one on a.
  EXPECT_EQ(copyA->GetComponentInChildren<FaceFirst>()->Object()->GetComponentInParent<FaceLast>(),
            copyA->GetComponent<FaceLast>());

  // Destroyed components drop out of every look-up at once.
  Destroy(derived);
  Destroy(last);
  EXPECT_EQ(b->GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(a->GetComponent<IFace>(), nullptr);
  EXPECT_EQ(b->GetComponentInParent<IFace>(), static_cast<IFace*>(first));
  h.Step();
  EXPECT_EQ(FindObjectsOfType<Derived>(), (std::vector<Derived*>{copyB->GetComponent<Derived>(),
                                                                 copyA->GetComponentInChildren<Derived>()}));
}

// The frame lists keep a component only for the steps its class overrides, however that override is
// declared: public, private, or in a class between it and Component.
TEST_F(ObjectsTest, EveryOverriddenFrameStepRunsWhateverItsAccess) {
  // The override is public here, private in PrivateFixed and StartOnly, and comes from a base
  // class in Inherited.
  class PublicLate : public Component {
   public:
    void OnLateUpdate() override { Journal().push_back("late"); }
  };
  class PrivateFixed : public Component {
    void OnFixedUpdate() override { Journal().push_back("fixed"); }
  };
  class Inherited : public Derived {};
  class StartOnly : public Component {
    void OnStart() override { Journal().push_back("start only"); }
  };
  auto* o = SceneObject::Create("o");
  o->AddComponent<PublicLate>();
  o->AddComponent<PrivateFixed>();
  o->AddComponentWith<Inherited>([](Inherited& i) { i.tag = "inherited"; });
  o->AddComponent<StartOnly>();
  h.Step();
  // Start steps of all components come first, then fixed, update and late, whatever order the
  // components were added in.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"inherited.create", "inherited.enable", "inherited.start",
                                                 "start only", "fixed", "inherited.derivedUpdate", "late"}));
  Journal().clear();
  SceneObject* copy = Instantiate(*o);
  // The copy is made while o is still active, so its create and enable come before the disable of
  // o. From then on only the copy runs, and it goes through its own start.
  o->SetActive(false);
  h.Step();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"inherited.create", "inherited.enable", "inherited.disable",
                                                 "inherited.start", "start only", "fixed",
                                                 "inherited.derivedUpdate", "late"}))
      << "a copy keeps its steps";
  EXPECT_NE(copy, nullptr);
}

// Whether an object is active in the tree is kept on it; every change above must reach the whole subtree.
TEST_F(ObjectsTest, ActiveInTreeFollowsSetActiveAndReparentsThroughTheSubtree) {
  auto* top = SceneObject::Create("top");
  auto* mid = SceneObject::Create("mid", top->GetTransform());
  auto* leaf = SceneObject::Create("leaf", mid->GetTransform());
  auto* off = SceneObject::Create("off");
  off->SetActive(false);
  auto expect = [&](bool t, bool m, bool l, const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(top->ActiveInHierarchy(), t);
    EXPECT_EQ(mid->ActiveInHierarchy(), m);
    EXPECT_EQ(leaf->ActiveInHierarchy(), l);
  };
  expect(true, true, true, "made");
  top->SetActive(false);
  expect(false, false, false, "top off");
  // With top already off this changes no tree state; it shows once top is on again and mid stays
  // off by its own flag.
  mid->SetActive(false);
  top->SetActive(true);
  expect(true, false, false, "mid off below an active top");
  mid->SetActive(true);
  expect(true, true, true, "mid on again");
  mid->GetTransform()->SetParent(off->GetTransform());
  expect(true, false, false, "moved under an inactive parent");
  SceneObject* copy = Instantiate(*mid, off->GetTransform());
  EXPECT_FALSE(copy->GetTransform()->GetChild(0)->Object()->ActiveInHierarchy());
  off->SetActive(true);
  expect(true, true, true, "that parent switched on");
  EXPECT_TRUE(copy->GetTransform()->GetChild(0)->Object()->ActiveInHierarchy());
}

// World poses come from a cache; every change that moves a transform must reach the cache of its subtree.
TEST_F(ObjectsTest, CachedWorldPosesFollowEveryChangeAboveThem) {
  struct Tree {
    Transform* parent;
    Transform* child;
    Transform* grandchild;
    Transform* other;
  };
  struct Case {
    const char* name;
    std::function<void(Tree&, Testing::Harness&)> change;
    // Where the change must leave the grandchild in world space. Before it, the three x offsets
    // add up: 5 + 1 + 1 = 7.
    Vector3 grandchild;
  };
  const std::vector<Case> cases = {
      {"parent moved",
       [](Tree& t, auto&) {
         t.parent->SetPosition({0, 3, 0});
       },
       {2, 3, 0}},
      {"parent turned",
       [](Tree& t, auto&) {
         t.parent->SetLocalEulerAngles({0, 0, 90});
       },
       {5, 2, 0}},
      {"parent scaled",
       [](Tree& t, auto&) {
         // 5 + 2 * (1 + 1) = 9: the parent's scale stretches the child's offset and the
         // grandchild's.
         t.parent->SetLocalScale({2, 2, 1});
       },
       {9, 0, 0}},
      {"parent mirrored",
       [](Tree& t, auto&) {
         t.parent->SetLocalScale({-1, 1, 1});
       },
       {3, 0, 0}},
      {"child moved",
       [](Tree& t, auto&) {
         t.child->SetLocalPosition({2, 0, 0});
       },
       {8, 0, 0}},
      {"child rotated",
       [](Tree& t, auto&) {
         t.child->Rotate({0, 0, 90});
       },
       {6, 1, 0}},
      {"child turned in the world",
       [](Tree& t, auto&) { t.child->SetRotation(Quaternion::Euler(0, 0, -90)); },
       {6, -1, 0}},
      {"parent translated",
       [](Tree& t, auto&) {
         t.parent->Translate({0, -1, 0});
       },
       {7, -1, 0}},
      {"re-parented keeping the world pose, new parent moved",
       [](Tree& t, auto&) {
         // The child stays at (6, 0), which is (6, -10) from other. Moving other up by 1 lifts the
         // grandchild from (7, 0) to (7, 1).
         t.child->SetParent(t.other);
         t.other->SetPosition({0, 11, 0});
       },
       {7, 1, 0}},
      {"re-parented taking the new parent's space",
       [](Tree& t, auto&) { t.child->SetParent(t.other, false); },
       {2, 10, 0}},
      {"re-parented out of a parent then destroyed",
       [](Tree& t, Testing::Harness& h) {
         // Leaving first keeps the child alive when the parent goes. Its local position then
         // counts from the world origin: (1, 1) plus the grandchild's (1, 0).
         t.child->SetParent(nullptr);
         Destroy(t.parent->Object());
         h.Step();
         t.child->SetLocalPosition({1, 1, 0});
       },
       {2, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Tree t;
    t.parent = SceneObject::Create("parent")->GetTransform();
    t.parent->SetPosition({5, 0, 0});
    t.child = SceneObject::Create("child", t.parent)->GetTransform();
    t.child->SetLocalPosition({1, 0, 0});
    t.grandchild = SceneObject::Create("grandchild", t.child)->GetTransform();
    t.grandchild->SetLocalPosition({1, 0, 0});
    t.other = SceneObject::Create("other")->GetTransform();
    t.other->SetPosition({0, 10, 0});
    // Held as references because one case destroys the parent: a raw pointer would dangle, while
    // the reference reads as empty in the clean-up below.
    const Ref<SceneObject> parent = t.parent->Object(), child = t.child->Object(), other = t.other->Object();
    Testing::ExpectNear(t.grandchild->Position(), {7, 0, 0}, 1e-4f);  // the caches are filled here
    c.change(t, h);
    Testing::ExpectNear(t.grandchild->Position(), c.grandchild, 1e-4f);
    // The grandchild's local position stays (1, 0, 0) in every case, so this point of the child
    // must land on it.
    Testing::ExpectNear(t.child->TransformPoint({1, 0, 0}), c.grandchild, 1e-4f);
    Testing::ExpectNear(t.child->InverseTransformPoint(c.grandchild), {1, 0, 0}, 1e-4f);
    EXPECT_TRUE(t.grandchild->Rotation() == t.child->Rotation());
    for (Ref<SceneObject> o : {parent, child, other})
      if (o) Destroy(o.Get());
    h.Step();
  }
}

TEST_F(ObjectsTest, PosesBelowAComputedLocalPositionFollowItsFields) {
  for (bool copied : {false, true}) {
    SCOPED_TRACE(copied ? "a copy" : "the original");
    auto* made = SceneObject::Create<Anchored>("anchored");
    SceneObject::Create("child", made->GetTransform())->GetTransform()->SetLocalPosition({1, 0, 0});
    // The copy has to carry the Anchored class as well, or the cast below would be wrong and the
    // position would no longer follow anchor.
    SceneObject* o = copied ? Instantiate(*made) : made;
    auto* anchored = static_cast<Anchored*>(o->GetTransform());
    Transform* child = anchored->GetChild(0);
    Testing::ExpectNear(child->Position(), {1, 0, 0}, 1e-5f);
    anchored->anchor = {0, 4, 0};  // unseen by the transform
    Testing::ExpectNear(child->Position(), {1, 4, 0}, 1e-5f);
    Testing::ExpectNear(anchored->Position(), {0, 4, 0}, 1e-5f);
  }
}

TEST_F(ObjectsTest, TransformsComposeAndReparentKeepsWorldPlacement) {
  auto* a = SceneObject::Create("a");
  a->GetTransform()->SetPosition({10, 0, 0});
  a->GetTransform()->SetLocalEulerAngles({0, 0, 90});
  a->GetTransform()->SetLocalScale({2, 2, 1});
  auto* b = SceneObject::Create("b", a->GetTransform());
  b->GetTransform()->SetLocalPosition({1, 0, 0});
  // (1, 0) is scaled to (2, 0), turned to (0, 2) and moved to (10, 2).
  Vector3 p = b->GetTransform()->Position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(b->GetTransform()->Right().y, 1, 1e-5);
  EXPECT_NEAR(b->GetTransform()->Up().x, -1, 1e-5);

  b->GetTransform()->SetParent(nullptr);
  EXPECT_NEAR(b->GetTransform()->Position().y, 2, 1e-4);
  EXPECT_NEAR(b->GetTransform()->LossyScale().x, 2, 1e-5);
  b->GetTransform()->SetParent(a->GetTransform(), false);
  // false keeps the local numbers, which as a root were (10, 2); keeping the world placement would
  // have given y = 0.
  EXPECT_NEAR(b->GetTransform()->LocalPosition().y, 2, 1e-4);

  EXPECT_NEAR(a->GetTransform()->InverseTransformPoint(a->GetTransform()->TransformPoint({3, 4, 0})).y, 4,
              1e-4);
}

// A figure turned inside a mirrored fighter looks like the mirror image of the same figure facing right.
TEST_F(ObjectsTest, TransformsUnderAMirroringParentMirrorTheirTurnedChildren) {
  auto* root = SceneObject::Create("fighter");
  root->GetTransform()->SetPosition({5, 0, 0});
  root->GetTransform()->SetLocalScale({-2, 2, 1});
  auto* arm = SceneObject::Create("arm", root->GetTransform());
  arm->GetTransform()->SetLocalPosition({1, 1, 0});
  // The mirror has to act after this turn. Scaling the hand's offset by (-2, 2) first and turning
  // it then would put the hand at (3, 0), below the arm at (3, 2), and not above it.
  arm->GetTransform()->SetLocalEulerAngles({0, 0, 90});
  auto* hand = SceneObject::Create("hand", arm->GetTransform());
  hand->GetTransform()->SetLocalPosition({1, 0, 0});
  // Facing right the hand sits at (1, 1) + (0, 1) = (1, 2); mirrored and doubled from x = 5: (3, 4).
  Testing::ExpectNear(hand->GetTransform()->Position(), {3, 4, 0}, 1e-4f);
  Testing::ExpectNear(arm->GetTransform()->TransformPoint({1, 0, 0}), {3, 4, 0}, 1e-4f);
  Testing::ExpectNear(arm->GetTransform()->InverseTransformPoint({3, 4, 0}), {1, 0, 0}, 1e-4f);
  // Needs the inverse of mirror and turn: in the fighter's space the target is (-1, 1), which is
  // (-2, 0) from the arm, and turned back by 90 degrees that makes (0, 2) as the local position.
  hand->GetTransform()->SetPosition({7, 2, 0});
  Testing::ExpectNear(hand->GetTransform()->Position(), {7, 2, 0}, 1e-4f);
}

TEST_F(ObjectsTest, DestroyInsideDestroyStepAndComponentDestroy) {
  class Chain : public Component {
   public:
    Ref<SceneObject> next;
    void VisitRefs(RefVisitor& v) override { v(next); }

   protected:
    void OnDestroy() override {
      Journal().push_back("chain.destroy");
      // Marks another object while the destroy steps are already running. The check skips one that
      // is gone.
      if (next) Destroy(next.Get());
    }
  };
  auto* a = SceneObject::Create("a");
  auto* b = SceneObject::Create("b");
  AddRecorder(b, "b");
  a->AddComponent<Chain>()->next = b;
  auto* extra = AddRecorder(a, "extra");
  Destroy(extra);
  EXPECT_EQ(a->GetComponent<Recorder>(), nullptr);
  Destroy(a);
  h.Step();
  // b was not marked before the frame, so it still starts and updates, while extra never starts.
  // At the end b is destroyed in the same round as a, so work added during that round must be
  // picked up too.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"b.create", "b.enable", "extra.create", "extra.enable",
                                                 "b.start", "b.update", "extra.disable", "extra.destroy",
                                                 "chain.destroy", "b.disable", "b.destroy"}));
  EXPECT_TRUE(Engine::Scenes::Active()->GetRootObjects().empty());
}
