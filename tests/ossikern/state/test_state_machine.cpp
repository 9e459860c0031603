/*
 * Drives a state machine whose states are child objects, plain objects or wrappers, and checks the
 * exact order of enable, enter, exit and disable. Journaling states write their steps to a shared
 * journal, and tests often clear it after building so that only the steps under test remain. A
 * change runs exit, disable, enable and enter in that order. Preparation collects the child states
 * and deactivates their objects; it happens once, either when the machine is enabled or on the
 * first SetState.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/core/world.h"
#include "harness/harness.h"
#include "harness/journal.h"
#include "ossikern/state/state_controller.h"
#include "ossikern/state/state_controller_base.h"
#include "ossikern/state/state_machine_controller.h"

using namespace Quorvel::Ossikern;
using namespace Engine;

namespace {
using Testing::Journal;

class JournalState;
struct JournalStateRefs {
  Ref<StateMachineController> redirectMachine;
  // Both references must be set before a state redirects; with either one empty, enabling it only
  // writes to the journal.
  Ref<JournalState> redirectTo;
};
// A stage-like state that journals its steps; it can redirect the machine from its enable handling.
class JournalState : public WithRefs<StateControllerBase, JournalStateRefs> {
 public:
  std::string tag;
  bool machineSetAtEnter = false;
  // -1 means not entered yet, which differs from the 0 expected on entry.
  float stateTimeAtEnter = -1;
  std::vector<float> updateTimes;

  void Enter(IStateMachine& m) override {
    // Records whether the state already knew its machine when Enter was called, which a check made
    // afterwards could not show.
    machineSetAtEnter = StateMachine() == &m;
    stateTimeAtEnter = m.StateTime();
    Journal().push_back(tag + ".enter");
  }
  void Exit(IStateMachine&) override { Journal().push_back(tag + ".exit"); }
  void UpdateState(IStateMachine& m) override { updateTimes.push_back(m.StateTime()); }

 protected:
  void OnEnable() override {
    Journal().push_back(tag + ".enable");
    // Calls SetState while an outer SetState may still be activating this object, so the outer
    // call must not go on to enter this state.
    if (redirectMachine && redirectTo) redirectMachine->SetState(redirectTo.Get());
  }
  void OnDisable() override { Journal().push_back(tag + ".disable"); }
};

class PlainState : public StateBase {
 public:
  std::vector<IStateMachine*> entered;
  int updates = 0;
  void Enter(IStateMachine& m) override { entered.push_back(&m); }
  void UpdateState(IStateMachine&) override { ++updates; }
};

// A component that owns a plain state and exposes it through State, so the machine's calls can be
// forwarded to it.
class WrappingState : public StateController {
 public:
  std::shared_ptr<PlainState> inner = std::make_shared<PlainState>();
  // Hands out a bare pointer; inner keeps the ownership, so the pointer is valid as long as this
  // component holds it.
  IState* State() const override { return inner.get(); }
};

using Journaled = std::vector<std::string>;

class StateMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }

  // A machine object with one child per tag, each carrying a journaling state; all steps run when done.
  void Build(std::vector<std::string> tags, bool autostart = true, bool machineEnabled = true) {
    // Holds back activation until Build returns. The machine is added last, yet it can still
    // deactivate later children before they enable: with a, b and c, only a.enable is journaled.
    ActivationBatch batch;
    root = SceneObject::Create("machine");
    for (auto& tag : tags) {
      auto* child = SceneObject::Create(tag, root->GetTransform());
      childStates.push_back(child->AddComponentWith<JournalState>([&](JournalState& s) { s.tag = tag; }));
    }
    machine = root->AddComponentWith<StateMachineController>([&](StateMachineController& m) {
      m.autostart = autostart;
      // Switched off here, before activation, so a disabled machine does not prepare itself during
      // Build.
      m.SetEnabled(machineEnabled);
    });
  }
  bool Active(int i) const { return childStates[i]->Object()->ActiveSelf(); }

  Testing::Harness h;
  SceneObject* root = nullptr;
  StateMachineController* machine = nullptr;
  std::vector<JournalState*> childStates;
};
}  // namespace

TEST_F(StateMachineTest, AutostartEntersFirstChildStateAfterItsEnable) {
  Build({"a", "b", "c"});
  EXPECT_EQ(Journal(), (Journaled{"a.enable", "a.enter"}));
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1));
  EXPECT_FALSE(Active(2));
  EXPECT_EQ(machine->currentState, childStates[0]);
  EXPECT_EQ(machine->states.size(), 3u);
  EXPECT_TRUE(childStates[0]->machineSetAtEnter);
  EXPECT_EQ(machine->StateTime(), 0);
  h.Step(2);
  // State time is advanced before the update, so the first update sees 0.02 and not 0.
  EXPECT_EQ(childStates[0]->updateTimes, (std::vector<float>{0.02f, 0.04f}));
}

TEST_F(StateMachineTest, WithoutAutostartEveryStateObjectIsInactive) {
  Build({"a", "b"}, false);
  EXPECT_TRUE(Journal().empty());
  EXPECT_FALSE(Active(0));
  EXPECT_FALSE(Active(1));
  EXPECT_FALSE(machine->currentState);
}

TEST_F(StateMachineTest, MachineWithoutChildStatesDoesNothing) {
  Build({});
  SceneObject::Create("plain child", root->GetTransform());
  EXPECT_TRUE(machine->states.empty());
  EXPECT_FALSE(machine->currentState);
  h.Step(2);
  // State time stands still without a current state, even though frames pass.
  EXPECT_EQ(machine->StateTime(), 0);
}

TEST_F(StateMachineTest, ChangeExitsAndDeactivatesBeforeActivatingAndEntering) {
  Build({"a", "b"});
  // Lets state time reach 0.06, so the 0 checked after the change proves a reset.
  h.Step(3);
  Journal().clear();
  machine->SetState(childStates[1]);
  EXPECT_EQ(Journal(), (Journaled{"a.exit", "a.disable", "b.enable", "b.enter"}));
  EXPECT_FALSE(Active(0));
  EXPECT_TRUE(Active(1));
  EXPECT_EQ(machine->StateTime(), 0);
  EXPECT_EQ(childStates[1]->StateMachine(), machine);
}

TEST_F(StateMachineTest, SettingTheCurrentStateEntersItAgain) {
  Build({"a", "b"});
  h.Step(3);
  Journal().clear();
  machine->SetState(childStates[0]);
  // Setting the same state is not skipped: it takes the full cycle, and its time restarts.
  EXPECT_EQ(Journal(), (Journaled{"a.exit", "a.disable", "a.enable", "a.enter"}));
  EXPECT_EQ(childStates[0]->stateTimeAtEnter, 0);
  EXPECT_EQ(machine->StateTime(), 0);
}

TEST_F(StateMachineTest, NoneLeavesTheMachineWithoutState) {
  Build({"a"});
  h.Step(2);
  Journal().clear();
  machine->SetState(nullptr);
  EXPECT_EQ(Journal(), (Journaled{"a.exit", "a.disable"}));
  EXPECT_FALSE(Active(0));
  EXPECT_FALSE(machine->currentState);
  EXPECT_EQ(machine->StateTime(), 0);
  h.Step(2);
  // The two updates come from the frames before the state was cleared; the two frames after it add
  // none.
  EXPECT_EQ(childStates[0]->updateTimes.size(), 2u) << "no updates without a state";
}

TEST_F(StateMachineTest, FirstSetStatePreparesAndAutostartsBeforeTheRequestedState) {
  Build({"a", "b", "c"}, true, false);
  Journal().clear();  // the children were enabled while the machine was off
  machine->SetState(childStates[2]);
  // The first three entries are preparation switching off the children, then autostart enters a,
  // and only then does the request replace a with c. Autostart therefore runs even if another
  // state was asked for.
  EXPECT_EQ(Journal(), (Journaled{"a.disable", "b.disable", "c.disable", "a.enable", "a.enter", "a.exit",
                                  "a.disable", "c.enable", "c.enter"}));
  EXPECT_EQ(machine->currentState, childStates[2]);
}

TEST_F(StateMachineTest, DisablingExitsAndEnablingAgainEntersNothing) {
  Build({"a", "b"});
  Journal().clear();
  machine->SetEnabled(false);
  EXPECT_EQ(Journal(), (Journaled{"a.exit", "a.disable"}));
  // Autostart is on, yet it belongs to the one-time preparation, so enabling again leaves the
  // machine without a state.
  machine->SetEnabled(true);
  EXPECT_EQ(Journal().size(), 2u);
  EXPECT_FALSE(machine->currentState);
  EXPECT_EQ(machine->states.size(), 2u) << "preparation runs once";
}

TEST_F(StateMachineTest, StateSetFromEnableHandlingIsTheOneEntered) {
  Build({"a", "b", "c"});
  childStates[1]->redirectMachine = machine;
  childStates[1]->redirectTo = childStates[2];
  Journal().clear();
  // Activating b runs its enable handling, which sets c in a nested call. When the outer call
  // resumes, b is no longer current and must not be entered, or it would follow c in the journal.
  machine->SetState(childStates[1]);
  EXPECT_EQ(machine->currentState, childStates[2]);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "b.enter"), 0);
  EXPECT_EQ(Journal().back(), "c.enter");
  EXPECT_FALSE(Active(1));
  EXPECT_TRUE(Active(2));
}

TEST_F(StateMachineTest, PlainStatesReceiveTheCallsWithoutObjects) {
  Build({"a"}, false);
  auto plain = std::make_shared<PlainState>();
  // The machine accepts a shared plain state that is not among its child states and has no object
  // to activate.
  machine->SetState(plain);
  EXPECT_EQ(plain->entered, (std::vector<IStateMachine*>{machine}));
  EXPECT_EQ(plain->StateMachine(), machine);
  h.Step(2);
  EXPECT_EQ(plain->updates, 2);
  EXPECT_FALSE(Active(0));
}

TEST_F(StateMachineTest, WrappingStateForwardsToItsPlainStateButKeepsItsOwnPhase) {
  Build({}, false);
  auto* wrapper = SceneObject::Create("w", root->GetTransform())->AddComponent<WrappingState>();
  // Gives the inner state a phase that differs from the wrapper's, so the check below would notice
  // if the wrapper passed it on.
  wrapper->inner->SetPhase(StatePhase::Ready);
  machine->SetState(wrapper);
  EXPECT_EQ(wrapper->inner->entered, (std::vector<IStateMachine*>{machine}));
  EXPECT_EQ(wrapper->inner->StateMachine(), machine);
  EXPECT_EQ(wrapper->StateMachine(), machine);
  EXPECT_EQ(wrapper->Phase(), StatePhase::None);
  h.Step();
  EXPECT_EQ(wrapper->inner->updates, 1);
}

TEST_F(StateMachineTest, TryEnterAsksTheNearestMachineAbove) {
  Build({"a", "b"});
  // The state finds the machine by itself, through its parent object.
  childStates[1]->TryEnter();
  EXPECT_EQ(machine->currentState, childStates[1]);
  auto* orphan =
      SceneObject::Create("orphan")->AddComponentWith<JournalState>([](JournalState& s) { s.tag = "o"; });
  Journal().clear();
  // With no machine above it there is nothing to ask, so the call has no effect.
  orphan->TryEnter();
  EXPECT_TRUE(Journal().empty());
}

TEST_F(StateMachineTest, DestroyedStateReadsAsNone) {
  Build({"a", "b"});
  Destroy(childStates[0]->Object());
  // Already reads as none before the next frame, so callers need not wait for the destruction to
  // finish.
  EXPECT_FALSE(machine->currentState);
  h.Step();
  Journal().clear();
  machine->SetState(childStates[1]);
  // No a.exit appears, because a destroyed state gets no further calls from the change.
  EXPECT_EQ(Journal(), (Journaled{"b.enable", "b.enter"}));
  Journal().clear();
  Destroy(root);
  h.Step();
  EXPECT_EQ(Journal(), (Journaled{"b.exit", "b.disable"})) << "the current state exits before the objects go";
}

TEST_F(StateMachineTest, CopyOfPreparedMachinePointsAtItsOwnChildStates) {
  Build({"a", "b"});
  SceneObject* copy = Instantiate(*root);
  auto* copied = copy->GetComponent<StateMachineController>();
  ASSERT_EQ(copied->states.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(copied->states[i].AsComponent());
    // References to child states must be redirected to the copied children; otherwise the copy
    // would switch the original's objects.
    EXPECT_EQ(copied->states[i].AsComponent()->Object()->GetTransform()->Parent(), copy->GetTransform());
  }
  EXPECT_EQ(copied->currentState, copied->states[0]);
  Journal().clear();
  copied->SetState(copied->states[1]);
  EXPECT_EQ(Journal(), (Journaled{"a.exit", "a.disable", "b.enable", "b.enter"}));
  // Copied states carry the same tags, so the journal cannot tell the two machines apart; the
  // original's own object has to be checked.
  EXPECT_TRUE(Active(0)) << "the original is untouched";
}
