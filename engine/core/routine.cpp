/*
 * Runs coroutines frame by frame from one shared list of states. Prepare moves a routine's frame
 * into a RoutineState, Start lists it and runs its first step, and a co_await that has to wait
 * notes on that state what for; Step and RunEndOfFrame check this before they call Resume. Ending
 * or cancelling only sets flags and Sweep frees the frames later, so a routine can stop itself or
 * others in mid-step. Tasks come in through AdoptTask and share the same list, waits and sweep.
 */
#include "engine/core/routine.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/internal/scheduler.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Engine {
namespace {
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 32;
struct FreeBlock {
  FreeBlock* next;
};
// Sizes 1 to 64 give class 0, 65 to 128 class 1, and 2048 the last pooled class, 31. Larger sizes
// give 32 or more, which Take and Give pass to the global heap.
std::size_t FrameClassOf(std::size_t size) {
  return size == 0 ? 0 : (size - 1) / kFrameStep;
}
// Never destroyed: frames of routines held in statics may come back after other statics are gone.
std::array<FreeBlock*, kFrameClasses>& FreeFrames() {
  static std::array<FreeBlock*, kFrameClasses> free{};
  return free;
}

std::shared_ptr<RoutineState> NewState() {
  return std::allocate_shared<RoutineState>(FramePoolAllocator<RoutineState>());
}

std::vector<std::shared_ptr<RoutineState>>& States() {
  static std::vector<std::shared_ptr<RoutineState>> states;
  return states;
}

bool OwnerActive(const RoutineState& s) {
  SceneObject* o = s.owner.Get();
  return o && o->ActiveInHierarchy();
}
}  // namespace

// ---- handles ----

bool RoutineHandle::IsRunning() const {
  return _state && _state->IsRunning();
}
void RoutineHandle::Stop() {
  if (_state) Scheduler::Cancel(*_state);
}

// ---- routine objects ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (_h) _h.destroy();
    _h = std::exchange(o._h, {});
  }
  return *this;
}
// A frame is still held here only if the routine was never handed over; Prepare empties _h when it
// takes one.
Routine::~Routine() {
  if (_h) _h.destroy();
}

// The exception ends here: the coroutine goes on to its final suspend, so a failed routine counts
// as done and a waiting parent continues as after a normal end.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Routine failed: ") + e.what());
  } catch (...) {
    Log::Error("Routine failed");
  }
}

// ---- frames ----

void* FramePool::Take(std::size_t size) {
  const std::size_t c = FrameClassOf(size);
  if (c >= kFrameClasses) return ::operator new(size);
  FreeBlock*& free = FreeFrames()[c];
  if (FreeBlock* b = free) {
    free = b->next;
    return b;
  }
  // Made at the full size of the class, so a returned block fits any later request of that class:
  // 200 bytes falls in class 3 and takes 256.
  return ::operator new((c + 1) * kFrameStep);
}

// The size must be the one given to Take, since it alone picks the list. The link to the next free
// block is written into the returned memory itself.
void FramePool::Give(void* block, std::size_t size) noexcept {
  const std::size_t c = FrameClassOf(size);
  if (c >= kFrameClasses) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& free = FreeFrames()[c];
  free = ::new (block) FreeBlock{free};
}

void* PromiseBase::operator new(std::size_t size) {
  return FramePool::Take(size);
}
void PromiseBase::operator delete(void* frame, std::size_t size) noexcept {
  FramePool::Give(frame, size);
}

// ---- waits ----

void PromiseBase::FinalAwaiter::await_suspend(std::coroutine_handle<>) const noexcept {
  if (state) Scheduler::Finished(*state);
}

PromiseBase::Awaiter PromiseBase::await_transform(NextFrame) {
  state->wait = RoutineState::Wait::NextFrame;
  return {};
}
PromiseBase::Awaiter PromiseBase::await_transform(WaitForSeconds w) {
  state->wait = RoutineState::Wait::Seconds;
  state->until = Time::GameTimeAsDouble() + w.seconds;
  return {};
}
PromiseBase::Awaiter PromiseBase::await_transform(const WaitUntil& w) {
  return WaitFor(w.condition);
}
PromiseBase::Awaiter PromiseBase::await_transform(const WaitWhile& w) {
  state->wait = RoutineState::Wait::While;
  state->condition = w.condition;
  return {};
}
PromiseBase::Awaiter PromiseBase::await_transform(EndOfFrame) {
  state->wait = RoutineState::Wait::EndOfFrame;
  return {};
}
PromiseBase::Awaiter PromiseBase::await_transform(const RoutineHandle& h) {
  state->wait = RoutineState::Wait::Routine;
  state->awaited = h._state;
  return {};
}
PromiseBase::Awaiter PromiseBase::await_transform(const SceneOperationPtr& op) {
  // Ready at once means no suspension and no recorded wait. Otherwise the lambda's copy of op
  // keeps the operation alive while the routine waits.
  if (!op || op->IsDone()) return {true};
  return WaitFor([op] { return op->IsDone(); });
}
PromiseBase::Awaiter PromiseBase::WaitFor(std::function<bool()> ready) {
  state->wait = RoutineState::Wait::Until;
  state->condition = std::move(ready);
  return {};
}

PromiseBase::ChildAwaiter PromiseBase::await_transform(Routine&& r) {
  return {state, Scheduler::Prepare(std::move(r), nullptr)};
}
PromiseBase::ChildAwaiter PromiseBase::await_transform(BoundRoutine&& r) {
  SceneObject* owner = r.owner.Get();
  auto child = Scheduler::Prepare(std::move(r.routine), nullptr);
  // A child bound to an owner that is already gone ends at its first check.
  child->bound = true;
  child->owner = owner;
  return {state, child};
}

// The parent's wait is recorded before the child starts, because the child may end within Start
// and Finished then looks at the parent. The parent has already stepped in this frame, so it is
// left for a later Step.
void PromiseBase::ChildAwaiter::await_suspend(std::coroutine_handle<>) const {
  parent->wait = RoutineState::Wait::Routine;
  parent->awaited = child;
  parent->children.push_back(child);
  child->parent = parent->weak_from_this();
  if (child->bound && !OwnerActive(*child)) {
    child->started = true;
    child->cancelled = true;
    // Listed although it never runs, so that Sweep destroys its frame. It was not counted on the
    // owner, and being cancelled it won't be subtracted either.
    States().push_back(child);
    return;
  }
  Scheduler::Start(child);
}

// ---- scheduler ----

std::shared_ptr<RoutineState> Scheduler::Prepare(Routine&& r, SceneObject* owner) {
  auto s = NewState();
  s->handle = std::exchange(r._h, {});
  if (s->handle)
    std::coroutine_handle<Routine::promise_type>::from_address(s->handle.address()).promise().state = s.get();
  if (owner) {
    s->bound = true;
    s->owner = owner;
  }
  return s;
}

// Listing and counting come before the first step, because that step may already finish or cancel
// the routine, and both lower the owner's count.
void Scheduler::Start(const std::shared_ptr<RoutineState>& s) {
  s->started = true;
  States().push_back(s);
  if (SceneObject* o = s->owner.Get()) ++o->_routineCount;
  if (!s->handle) {
    s->done = true;
    return;
  }
  Resume(s);
}

// A task runs its first step by itself, so nothing is resumed here. Recording the frame keeps Step
// from running it a second time in that frame.
void Scheduler::Adopt(const std::shared_ptr<RoutineState>& s) {
  s->started = true;
  s->lastStepFrame = Time::FrameCount();
  States().push_back(s);
}

void Scheduler::Resume(const std::shared_ptr<RoutineState>& s) {
  if (s->done || s->cancelled) return;
  s->lastStepFrame = Time::FrameCount();
  // The old wait is cleared before resume(), because the body sets its next one during that call.
  s->wait = RoutineState::Wait::None;
  s->condition = nullptr;
  s->awaited.reset();
  s->handle.resume();
}

void Scheduler::Finished(RoutineState& s) {
  // Cancel has already lowered the count, and a routine that stopped itself can still run on to
  // its end and arrive here.
  if (!s.cancelled)
    if (SceneObject* o = s.owner.Get()) --o->_routineCount;
  s.done = true;
  // A parent waiting on this child goes on in the same frame, unless it already stepped in it.
  auto parent = s.parent.lock();
  if (parent && parent->wait == RoutineState::Wait::Routine && parent->awaited.get() == &s &&
      parent->IsRunning() && parent->lastStepFrame != Time::FrameCount() &&
      (!parent->bound || OwnerActive(*parent)))
    Resume(parent);
}

// Only marks and runs no routine code, so a routine may be cancelled from within its own step.
// Children that have ended return at the first check, so none is subtracted twice.
void Scheduler::Cancel(RoutineState& s) {
  if (s.done || s.cancelled) return;
  s.cancelled = true;
  if (SceneObject* o = s.owner.Get()) --o->_routineCount;
  for (auto& c : s.children) Cancel(*c);
}

void Scheduler::StopOwnedBy(SceneObject* owner) {
  HandleId id = owner->Id();
  auto& states = States();
  for (size_t i = 0; i < states.size(); ++i) {
    RoutineState& s = *states[i];
    if (s.bound && s.owner.Id() == id) Cancel(s);
  }
  // Set outright, since Cancel lowers the count only where the owner reference still resolves.
  owner->_routineCount = 0;
}

bool Scheduler::Ready(RoutineState& s) {
  switch (s.wait) {
    case RoutineState::Wait::None:
    case RoutineState::Wait::NextFrame:
      return true;
    case RoutineState::Wait::Seconds:
      // Frame deltas are floats: allow for their rounding when summed.
      return Time::GameTimeAsDouble() >= s.until - 1e-5;
    // An empty condition reads as false: Until then waits until it is cancelled, while While goes
    // on at the next step.
    case RoutineState::Wait::Until:
      return s.condition && s.condition();
    case RoutineState::Wait::While:
      return !s.condition || !s.condition();
    case RoutineState::Wait::Routine:
      return !s.awaited || !s.awaited->IsRunning();
    case RoutineState::Wait::EndOfFrame:
      return false;
  }
  return false;
}

void Scheduler::Step() {
  auto& states = States();
  const int frame = Time::FrameCount();
  // Routines started during this walk land past n and wait for the next one. Resuming can grow the
  // vector and move its storage, hence the index and the copied pointer; the list must not shrink
  // meanwhile.
  const size_t n = states.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = states[i];
    if (!s->IsRunning()) continue;
    if (s->bound && !OwnerActive(*s)) {
      Cancel(*s);
      continue;
    }
    if (s->lastStepFrame == frame) continue;
    if (Ready(*s)) Resume(s);
  }
}

// Doesn't compare lastStepFrame, so a routine that Step ran and that then asked for EndOfFrame
// goes on in the same frame.
void Scheduler::RunEndOfFrame() {
  auto& states = States();
  const size_t n = states.size();
  for (size_t i = 0; i < n; ++i) {
    auto s = states[i];
    if (!s->IsRunning() || s->wait != RoutineState::Wait::EndOfFrame) continue;
    if (s->bound && !OwnerActive(*s)) {
      Cancel(*s);
      continue;
    }
    Resume(s);
  }
}

// Keeps the running routines in order: A running, B ended, C running becomes A, C. Call it with no
// routine in mid-step, as destroying a coroutine that isn't suspended is undefined.
void Scheduler::Sweep() {
  auto& states = States();
  // The ended ones go to a buffer kept between sweeps; taken out first, so a sweep inside this one is
  // harmless.
  static std::vector<std::shared_ptr<RoutineState>> spare;
  std::vector<std::shared_ptr<RoutineState>> ended = std::move(spare);
  size_t kept = 0;
  for (size_t i = 0; i < states.size(); ++i) {
    if (!states[i]->IsRunning())
      ended.push_back(std::move(states[i]));
    else if (kept++ != i)
      states[kept - 1] = std::move(states[i]);
  }
  states.erase(states.begin() + static_cast<std::ptrdiff_t>(kept), states.end());
  // Frames are freed after the list is consistent: a frame's destructors may start or stop routines.
  for (auto& s : ended) {
    // A RoutineHandle may keep the state alive long after this, so the frame, the children and
    // whatever the condition captured are released here.
    if (s->handle) std::exchange(s->handle, {}).destroy();
    s->children.clear();
    s->condition = nullptr;
  }
  ended.clear();
  spare = std::move(ended);
}

namespace {
[[maybe_unused]] const bool kReset = World::OnReset([] {
  for (auto& s : States()) Scheduler::Cancel(*s);
  Scheduler::Sweep();
});
}  // namespace

namespace Detail {
// Called from get_return_object, before the task's body starts, so the promise has its state by
// the first co_await.
std::shared_ptr<RoutineState> AdoptTask(std::coroutine_handle<> h, PromiseBase& p) {
  auto s = NewState();
  s->handle = h;
  p.state = s.get();
  Scheduler::Adopt(s);
  return s;
}
}  // namespace Detail

RoutineHandle StartRoutine(Routine routine, SceneObject* owner) {
  auto s = Scheduler::Prepare(std::move(routine), owner);
  if (owner && !owner->ActiveInHierarchy()) {
    Log::Error("Cannot start a routine on the inactive object " + owner->Name());
    s->started = true;
    s->cancelled = true;
    States().push_back(s);
    return RoutineHandle(s);
  }
  Scheduler::Start(s);
  return RoutineHandle(s);
}

void StopRoutines(SceneObject* owner) {
  if (owner) Scheduler::StopOwnedBy(owner);
}

int ScheduledRoutineCount() {
  return static_cast<int>(States().size());
}

}  // namespace Engine
