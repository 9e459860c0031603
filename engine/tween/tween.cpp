#include "engine/tween/tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/core/internal/time_slack.h"
#include "engine/core/world.h"
#include "engine/tween/internal/recycled.h"
#include "engine/tween/internal/tween_state.h"

namespace Engine {

namespace Detail {

namespace {

constexpr std::uint32_t kShakeSeed = 0x7157u;

// States whose handles are all gone, cleared but keeping their buffers' room: sequences apart, so that a
// sequence finds the room for its pieces.
std::vector<TweenState*>& FreeStates(bool isSequence) {
  static auto* free = new std::array<std::vector<TweenState*>, 2>;
  return (*free)[isSequence ? 1 : 0];
}

void GiveBack(TweenState* s) {
  const bool isSequence = s->isSequence;
  std::vector<Piece> pieces = std::move(s->pieces);
  std::vector<double> marks = std::move(s->marks);
  pieces.clear();  // may give back the nested states
  marks.clear();
  *s = TweenState();
  s->pieces = std::move(pieces);
  s->marks = std::move(marks);
  FreeStates(isSequence).push_back(s);
}

// Tweens eased by a curve mostly share a few designer curves: each is kept once, for all of them.
std::shared_ptr<const Curve> SharedCurve(const Curve& curve) {
  constexpr size_t kKept = 16;
  static auto* kept = new std::vector<std::shared_ptr<const Curve>>;
  auto same = [&curve](const std::shared_ptr<const Curve>& c) {
    return std::equal(c->Keys().begin(), c->Keys().end(), curve.Keys().begin(), curve.Keys().end(),
                      [](const Keyframe& a, const Keyframe& b) {
                        return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent &&
                               a.outTangent == b.outTangent;
                      });
  };
  if (auto found = std::find_if(kept->begin(), kept->end(), same); found != kept->end()) return *found;
  if (kept->size() == kKept) kept->erase(kept->begin());
  return kept->emplace_back(std::make_shared<const Curve>(curve));
}

class TweenRunner : public System {
 public:
  void Add(std::shared_ptr<TweenState> s) { _tweens.push_back(std::move(s)); }
  const std::vector<std::shared_ptr<TweenState>>& All() const { return _tweens; }
  RandomGenerator& Random() { return _random; }

  void OnAfterRoutines(float dt) override;
  void OnReset() override;

 private:
  std::vector<std::shared_ptr<TweenState>> _tweens;
  bool _inPass = false;
  RandomGenerator _random{kShakeSeed};
};

TweenRunner& Runner() {
  static TweenRunner runner;
  static bool registered = (World::AddSystem(&runner), true);
  (void)registered;
  return runner;
}

bool IsEndless(const TweenState& s) {
  return s.runLoops < 0 && s.duration > 0;
}

// Drops what the tween captured; only outside its own callbacks.
void Release(TweenState& s) {
  for (Piece& p : s.pieces)
    if (p.tween) Release(*p.tween);
  s.pieces.clear();
  s.start = {};
  s.apply = {};
  s.onComplete = {};
}

// The last handle on a state is gone.
struct GiveBackState {
  void operator()(TweenState* s) const { GiveBack(s); }
};

// A tween whose target is gone ends here, before anything reads or writes its values.
bool Alive(TweenState& s) {
  if (!s.killed && s.hasTarget && !s.target.GetEntity()) MarkKilled(s);
  return !s.killed;
}

// Whether a tween playing on its own moves in this pass.
bool Plays(TweenState& s) {
  return !s.nested && Alive(s) && !s.paused && !s.complete;
}

void Begin(TweenState& s) {
  s.started = true;
  if (s.start) s.apply = s.start();
}

// Shows progress u (0..1) of a pass.
void Show(TweenState& s, float u) {
  float p = s.curve ? s.curve->Evaluate(u) : ApplyEase(s.ease, u);
  if (s.isSequence)
    ShowTimeline(s, p * s.duration);
  else if (s.apply)
    s.apply(p);
}

float Directed(const TweenState& s, long long loop, float u) {
  return s.loopType == LoopType::Yoyo && loop % 2 == 1 ? 1 - u : u;
}

void Tick(TweenState& s, float dt) {
  if (!Plays(s)) return;
  s.clock += dt;
  double time = s.clock - s.delay;
  if (time < -kTimeSlack) return;
  const double total = Total(s);
  SeekLive(s, time >= total - kTimeSlack ? total : std::max(time, 0.0));  // Plays saw it alive
  if (s.complete && s.autoKill) MarkKilled(s);
}

void Finish(TweenState& s) {
  if (IsEndless(s)) s.runLoops = static_cast<int>(s.loop + 1);
  const double total = Total(s);
  s.clock = s.delay + total;
  Seek(s, total);
}

void TweenRunner::OnAfterRoutines(float dt) {
  // Tweens made by callbacks during this pass wait for the next frame. The list only loses tweens after the
  // pass (a reset inside it leaves them killed), so each is read in place, without a handle of its own.
  const size_t count = _tweens.size();
  _inPass = true;
  // A tween's start is what stood when it started, not what a tween placed before it writes in this pass.
  for (size_t i = 0; i < count; ++i) {
    TweenState& s = *_tweens[i];
    if (!s.started && Plays(s) && s.clock + dt - s.delay >= -kTimeSlack) Begin(s);
  }
  for (size_t i = 0; i < count; ++i) Tick(*_tweens[i], dt);
  _inPass = false;
  std::erase_if(_tweens, [](const std::shared_ptr<TweenState>& s) {
    if (s->killed) Release(*s);
    return s->killed || s->nested;
  });
}

void TweenRunner::OnReset() {
  for (auto& s : _tweens) {
    MarkKilled(*s);
    Release(*s);
  }
  if (!_inPass) _tweens.clear();
  _random = RandomGenerator(kShakeSeed);
}

}  // namespace

std::shared_ptr<TweenState> NewState(bool isSequence) {
  std::vector<TweenState*>& free = FreeStates(isSequence);
  TweenState* s = nullptr;
  if (free.empty()) {
    s = new TweenState();
  } else {
    s = free.back();
    free.pop_back();
  }
  return std::shared_ptr<TweenState>(s, GiveBackState(), Recycled<TweenState>());
}

double Total(const TweenState& s) {
  if (s.duration <= 0) return 0;
  return s.runLoops < 0 ? std::numeric_limits<double>::infinity() : s.duration * s.runLoops;
}

void MarkKilled(TweenState& s) {
  s.killed = true;
  for (Piece& p : s.pieces)
    if (p.tween) MarkKilled(*p.tween);
}

void Call(const TweenCallback& callback) {
  if (!callback) return;
  auto copy = callback;  // the callback may replace itself
  copy();
}

void Track(std::shared_ptr<TweenState> s) {
  Runner().Add(std::move(s));
}

RandomGenerator& ShakeRandom() {
  return Runner().Random();
}

void Seek(TweenState& s, double time) {
  if (Alive(s)) SeekLive(s, time);
}

void SeekLive(TweenState& s, double time) {
  if (!s.started) Begin(s);
  const double total = Total(s);
  const bool atEnd = time >= total;
  time = std::min(time, total);
  long long loop = 0;
  float u = 1;
  if (atEnd) {
    loop = std::max(0, s.runLoops - 1);
  } else if (s.duration > 0) {
    loop = static_cast<long long>(std::floor(time / s.duration));
    if (s.runLoops > 0) loop = std::min<long long>(loop, s.runLoops - 1);
    u = Clamp01(static_cast<float>((time - static_cast<double>(loop) * s.duration) / s.duration));
  }
  if (s.isSequence && loop != s.loop) {
    // Leave the pass at the edge crossed and enter the next at its opposite edge (a restart rewinds).
    const bool forward = loop > s.loop;
    Show(s, Directed(s, s.loop, forward ? 1.0f : 0.0f));
    if (!s.killed) Show(s, Directed(s, loop, forward ? 0.0f : 1.0f));
  }
  s.loop = loop;
  s.elapsed = time;
  if (!s.killed) Show(s, Directed(s, loop, u));
  if (s.killed) return;
  if (!atEnd) {
    s.complete = false;
  } else if (!s.complete) {
    s.complete = true;
    Call(s.onComplete);
  }
}

}  // namespace Detail

using Detail::TweenState;

// ---- handle ----

namespace {
// Control and timing calls reach only tweens that play on their own.
TweenState* Own(const std::shared_ptr<TweenState>& s) {
  return s && !s->nested && !s->killed ? s.get() : nullptr;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
  if (_state) {
    _state->ease = ease;
    _state->curve.reset();
  }
  return *this;
}

Tween& Tween::SetEase(const Curve& curve) {
  if (_state) _state->curve = Detail::SharedCurve(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenState* s = Own(_state)) {
    s->loops = s->runLoops = loops < 0 ? -1 : std::max(1, loops);
    s->loopType = type;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenState* s = Own(_state); s && !s->started) s->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (_state) _state->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetTarget(Entity* target) {
  if (_state) {
    _state->hasTarget = target != nullptr;
    _state->target.SetId(target ? target->Id() : HandleId{});
  }
  return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
  if (_state) _state->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::Pause() {
  if (TweenState* s = Own(_state)) s->paused = true;
  return *this;
}

Tween& Tween::Play() {
  if (TweenState* s = Own(_state)) s->paused = false;
  return *this;
}

void Tween::Kill(bool complete) {
  TweenState* s = Own(_state);
  if (!s) return;
  if (complete) Detail::Finish(*s);
  Detail::MarkKilled(*s);
}

void Tween::Complete() {
  TweenState* s = Own(_state);
  if (!s) return;
  Detail::Finish(*s);
  if (s->complete && s->autoKill) Detail::MarkKilled(*s);
}

void Tween::Restart() {
  TweenState* s = Own(_state);
  if (!s || !Detail::Alive(*s)) return;
  s->clock = 0;
  s->paused = false;
  s->complete = false;
  s->runLoops = s->loops;  // Complete may have ended an endless run
  if (!s->started) return;
  s->loop = 0;
  s->elapsed = 0;
  Detail::Show(*s, 0);
}

bool Tween::IsActive() const {
  return _state && !_state->killed;
}
bool Tween::IsComplete() const {
  return _state && _state->complete;
}
bool Tween::IsPlaying() const {
  return IsActive() && !_state->paused && !_state->complete;
}

float Tween::Duration(bool includeLoops) const {
  if (!_state) return 0;
  return static_cast<float>(includeLoops ? Total(*_state) : _state->duration);
}

float Tween::Elapsed(bool includeLoops) const {
  if (!_state) return 0;
  const TweenState& s = *_state;
  return static_cast<float>(includeLoops ? s.elapsed : s.elapsed - static_cast<double>(s.loop) * s.duration);
}

// ---- making and killing ----

namespace Tweens {

Tween Custom(float duration, InplaceFunction<Apply()> start) {
  std::shared_ptr<TweenState> s = Detail::NewState(false);
  s->duration = std::max(0.0f, duration);
  s->start = std::move(start);
  Detail::Track(s);
  return Tween(s);
}

int Kill(Entity* target, bool complete) {
  if (!target) return 0;
  auto& all = Detail::Runner().All();
  int killed = 0;
  const size_t count = all.size();
  for (size_t i = 0; i < count && i < all.size(); ++i) {
    std::shared_ptr<TweenState> s = all[i];
    if (s->killed || s->nested || !s->hasTarget || s->target.Id() != target->Id()) continue;
    if (complete) Detail::Finish(*s);
    Detail::MarkKilled(*s);
    ++killed;
  }
  return killed;
}

void KillAll() {
  for (const auto& s : Detail::Runner().All()) Detail::MarkKilled(*s);
}

int ActiveCount() {
  const auto& all = Detail::Runner().All();
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [](const auto& s) { return !s->killed && !s->nested; }));
}

}  // namespace Tweens

}  // namespace Engine
