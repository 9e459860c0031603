#pragma once
// The frame loop and the subsystems that hook into it.
#include <memory>

namespace Engine {

// A subsystem's part in the frame (input, physics, tweens, drawing, audio).
class System {
 public:
  virtual ~System() = default;
  virtual void OnInput() {}
  // After the components' physics step: simulate, then deliver the step's contacts.
  virtual void OnPhysicsStep(float /*dt*/) {}
  // After the routines: tweens run here on their own clock.
  virtual void OnAfterRoutines(float /*dt*/) {}
  virtual void OnDraw() {}
  // Back to a fresh state within World::Reset, like every store that registers with World::OnReset.
  virtual void OnReset() {}
};

namespace World {

// One frame: input, physics steps of 0.02 s catching up with the frame time (at most 0.3333 s of it),
// regular steps in execution order, routines, tweens, late steps, deferred destruction, drawing.
void RunFrame(float deltaSeconds);
// Registers a subsystem; later ones run after earlier ones in each phase. The world does not own it.
void AddSystem(System* system);
void RemoveSystem(System* system);
// The quit step of every component, then everything unloaded.
void Quit();
// Destroys every object and scene at once, each through its disable and destroy steps while every store
// still works, then returns every store registered with OnReset to a fresh state (tests start from here).
void Reset();
// Registers how a process-wide store returns to a fresh state; one line beside the static does it:
//   static inline const bool _reset = Engine::World::OnReset([] { _instance = nullptr; });
// Reset runs the steps once no object is left, in no set order, so they must not depend on one another.
bool OnReset(void (*reset)());
// True while objects are being destroyed at the end of a frame.
bool InDestruction();

}  // namespace World

// While one lives, creation and enable steps wait; when the last one ends they run in execution order.
// Scene builders and template copies use it so that fields are filled before any step runs.
class ActivationBatch {
 public:
  ActivationBatch();
  ~ActivationBatch();
  ActivationBatch(const ActivationBatch&) = delete;
  ActivationBatch& operator=(const ActivationBatch&) = delete;
};

}  // namespace Engine
