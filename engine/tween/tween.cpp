#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace Engine {

namespace Detail {

struct Piece {
  double start = 0;
  double length = 0;
  std::shared_ptr<TweenState> tween;  // or a callback
  std::function<void()> callback;
  bool fired = false;
};

struct TweenState {
  double duration = 0;  // one loop; a sequence's grows with its pieces
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;
  std::shared_ptr<const Curve> curve;
  bool autoKill = true;
  bool paused = false;
  bool killed = false;
  bool started = false;  // start values read
  bool complete = false;
  bool nested = false;
  bool isSequence = false;
  bool hasTarget = false;
  RefBase target;
  double clock = 0;    // seconds played, delay included
  double elapsed = 0;  // the time last shown, without the delay
  long long loop = 0;  // the loop last shown
  std::function<Tweens::Apply()> start;
  Tweens::Apply apply;
  std::function<void()> onComplete;
  // Sequences only.
  std::vector<Piece> pieces;
  double at = 0;          // timeline position last shown
  double lastPlaced = 0;  // where the tween placed last was put (Join)
};

}  // namespace Detail

using Detail::Piece;
using Detail::TweenState;

namespace {

// Frame deltas are floats: fifty steps of 0.02 s fall short of 1 s by a few tenths of a microsecond.
constexpr double kSlack = 1e-5;
constexpr std::uint32_t kShakeSeed = 0x7157u;

class TweenRunner : public System {
 public:
  void Add(std::shared_ptr<TweenState> s) { _tweens.push_back(std::move(s)); }
  const std::vector<std::shared_ptr<TweenState>>& All() const { return _tweens; }
  // Shakes draw from their own generator so they leave the gameplay draws alone, the same way every world.
  RandomGenerator& Random() { return _random; }

  void OnAfterRoutines(float dt) override;
  void OnReset() override;

 private:
  std::vector<std::shared_ptr<TweenState>> _tweens;
  RandomGenerator _random{kShakeSeed};
};

TweenRunner& Runner() {
  static TweenRunner runner;
  static bool registered = (World::AddSystem(&runner), true);
  (void)registered;
  return runner;
}

// ---- eases ----

// Four parabolas, each bounce lower than the one before.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  auto arc = [&](float centre, float top) { return n * (t - centre / d) * (t - centre / d) + top; };
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5f, 0.75f);
  if (t < 2.5f / d) return arc(2.25f, 0.9375f);
  return arc(2.625f, 0.984375f);
}

// In the order of the enum, after Linear.
enum Family { kSine, kQuad, kCubic, kQuart, kQuint, kExpo, kCirc, kElastic, kBack, kBounce };

// The "In" form of each family; Out and InOut mirror it.
float EaseIn(int family, float t) {
  constexpr float kOvershoot = 1.70158f;
  switch (family) {
    case kSine:
      return 1 - std::cos(t * kPi / 2);
    case kQuad:
      return t * t;
    case kCubic:
      return t * t * t;
    case kQuart:
      return t * t * t * t;
    case kQuint:
      return t * t * t * t * t;
    case kExpo:
      return std::exp2(10 * t - 10);
    case kCirc:
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case kElastic:
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case kBack:
      return (kOvershoot + 1) * t * t * t - kOvershoot * t * t;
    default:
      return 1 - OutBounce(1 - t);
  }
}

// ---- playing ----

bool IsEndless(const TweenState& s) {
  return s.loops < 0 && s.duration > 0;
}

double Total(const TweenState& s) {
  if (s.duration <= 0) return 0;
  return s.loops < 0 ? std::numeric_limits<double>::infinity() : static_cast<double>(s.duration) * s.loops;
}

void MarkKilled(TweenState& s) {
  s.killed = true;
  for (Piece& p : s.pieces)
    if (p.tween) MarkKilled(*p.tween);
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

// A tween whose target is gone ends here, before anything reads or writes its values.
bool Alive(TweenState& s) {
  if (!s.killed && s.hasTarget && !s.target.GetEntity()) MarkKilled(s);
  return !s.killed;
}

void Call(const std::function<void()>& callback) {
  if (!callback) return;
  auto copy = callback;  // the callback may replace itself
  copy();
}

void Seek(TweenState& s, double time);

// A piece's own time when the timeline is at `to`; exactly its length once past its end.
double LocalTime(const Piece& p, double to) {
  return to >= p.start + p.length ? p.length : std::max(0.0, to - p.start);
}

void ShowTimeline(TweenState& s, double to) {
  const double from = s.at;
  s.at = to;
  if (to >= from) {
    for (size_t i = 0; i < s.pieces.size() && !s.killed; ++i) {
      Piece& p = s.pieces[i];
      if (to < p.start) continue;
      if (!p.tween) {
        if (!p.fired) {
          p.fired = true;
          Call(p.callback);
        }
        continue;
      }
      // A finished piece is left alone, so a later one on the same value keeps it.
      double local = LocalTime(p, to);
      if (!p.tween->started || local != p.tween->elapsed) Seek(*p.tween, local);
    }
    return;
  }
  // Backwards the earliest piece must have the last word, and callbacks passed over fire again later.
  for (size_t i = s.pieces.size(); i-- > 0 && !s.killed;) {
    Piece& p = s.pieces[i];
    if (!p.tween) {
      if (to <= p.start) p.fired = false;
      continue;
    }
    if (!p.tween->started) continue;
    double local = LocalTime(p, to);
    if (local != p.tween->elapsed) Seek(*p.tween, local);
  }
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

// Shows the tween at `time` seconds after its delay, reading the start values first if needed.
void Seek(TweenState& s, double time) {
  if (!Alive(s)) return;
  if (!s.started) {
    s.started = true;
    if (s.start) s.apply = s.start();
  }
  const double total = Total(s);
  const bool atEnd = time >= total;
  time = std::min(time, total);
  long long loop = 0;
  float u = 1;
  if (atEnd) {
    loop = std::max(0, s.loops - 1);
  } else if (s.duration > 0) {
    loop = static_cast<long long>(std::floor(time / s.duration));
    if (s.loops > 0) loop = std::min<long long>(loop, s.loops - 1);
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

void Tick(TweenState& s, float dt) {
  if (s.nested || !Alive(s) || s.paused || s.complete) return;
  s.clock += dt;
  double time = s.clock - s.delay;
  if (time < -kSlack) return;
  const double total = Total(s);
  Seek(s, time >= total - kSlack ? total : std::max(time, 0.0));
  if (s.complete && s.autoKill) MarkKilled(s);
}

void Finish(TweenState& s) {
  if (IsEndless(s)) s.loops = static_cast<int>(s.loop + 1);
  const double total = Total(s);
  s.clock = s.delay + total;
  Seek(s, total);
}

void TweenRunner::OnAfterRoutines(float dt) {
  // Tweens made by callbacks during this pass wait for the next frame.
  const size_t count = _tweens.size();
  for (size_t i = 0; i < count && i < _tweens.size(); ++i) {
    std::shared_ptr<TweenState> s = _tweens[i];
    Tick(*s, dt);
  }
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
  _tweens.clear();
  _random = RandomGenerator(kShakeSeed);
}

bool Contains(const TweenState& s, const TweenState& inner) {
  for (const Piece& p : s.pieces)
    if (p.tween && (p.tween.get() == &inner || Contains(*p.tween, inner))) return true;
  return false;
}

// ---- transform helpers ----

// One property of a transform: reads the start, then writes make(start)(progress) while the transform lives.
template <class Get, class Set, class Make>
Tween OnTransform(Transform* t, float duration, Get get, Set set, Make make) {
  if (!t) return {};
  Ref<Transform> ref(t);
  return Tweens::Custom(duration,
                        [=]() -> Tweens::Apply {
                          Transform* now = ref.Get();
                          if (!now) return {};
                          return [ref, set, valueAt = make(get(*now))](float p) {
                            if (Transform* x = ref.Get()) set(*x, valueAt(p));
                          };
                        })
      .SetTarget(t);
}

template <class T>
auto Towards(T end) {
  return [end](T start) { return [start, end](float p) { return Detail::Mix(start, end, p); }; };
}

template <class Offset>
auto AroundStart(Offset offset) {
  return [offset](Vector3 start) { return [start, offset](float p) { return start + offset(p); }; };
}

constexpr auto kPosition = [](const Transform& t) { return t.Position(); };
constexpr auto kSetPosition = [](Transform& t, Vector3 v) { t.SetPosition(v); };
constexpr auto kLocalPosition = [](const Transform& t) { return t.LocalPosition(); };
constexpr auto kSetLocalPosition = [](Transform& t, Vector3 v) { t.SetLocalPosition(v); };
constexpr auto kLocalScale = [](const Transform& t) { return t.LocalScale(); };
constexpr auto kSetLocalScale = [](Transform& t, Vector3 v) { t.SetLocalScale(v); };
constexpr auto kLocalRotation = [](const Transform& t) { return t.LocalRotation(); };
constexpr auto kSetLocalRotation = [](Transform& t, Quaternion q) { t.SetLocalRotation(q); };

float& AxisOf(Vector3& v, int axis) {
  return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

template <class Get, class Set>
Tween MoveAxis(Transform* t, int axis, float end, float duration, Get get, Set set) {
  return OnTransform(
      t, duration,
      [=](const Transform& x) {
        Vector3 p = get(x);
        return AxisOf(p, axis);
      },
      [=](Transform& x, float v) {
        Vector3 p = get(x);
        AxisOf(p, axis) = v;
        set(x, p);
      },
      Towards(end));
}

std::function<Vector3(float)> PunchOffsets(Vector3 punch, float duration, int vibrato, float elasticity) {
  const float swings = std::max(2.0f, std::round(static_cast<float>(vibrato) * duration));
  elasticity = Clamp01(elasticity);
  return [=](float p) {
    p = Clamp01(p);
    float wave = std::sin(kPi * swings * p);
    if (wave < 0) wave *= elasticity;
    return punch * (wave * (1 - p));
  };
}

float Draw(RandomGenerator& r, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(r.NextDouble());
}

// A random direction among the axes the strength uses.
Vector3 DrawDirection(RandomGenerator& r, Vector3 mask) {
  for (;;) {
    Vector3 d = Vector3::Scale(mask, {Draw(r, -1, 1), Draw(r, -1, 1), Draw(r, -1, 1)});
    float sqr = d.SqrMagnitude();
    if (sqr > 1e-4f && sqr <= 1) return d / std::sqrt(sqr);
  }
}

std::function<Vector3(float)> ShakeOffsets(Vector3 strength, float duration, int vibrato, float randomness) {
  const int shakes = std::max(2, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
  std::vector<Vector3> offsets(shakes + 1);  // at rest at both ends
  const Vector3 mask{strength.x != 0 ? 1.0f : 0.0f, strength.y != 0 ? 1.0f : 0.0f,
                     strength.z != 0 ? 1.0f : 0.0f};
  if (mask != Vector3::Zero()) {
    RandomGenerator& r = Runner().Random();
    Vector3 d = DrawDirection(r, mask);
    for (int i = 1; i < shakes; ++i) {
      offsets[i] = Vector3::Scale(strength, d) * (static_cast<float>(shakes - i) / shakes);
      // Turn the opposite direction by up to `randomness` about an axis across it; one axis can only flip.
      Vector3 across = DrawDirection(r, mask);
      across -= d * Vector3::Dot(across, d);
      float angle = Draw(r, -randomness, randomness) * kDeg2Rad;
      d = across.SqrMagnitude() < 1e-6f
              ? -d
              : (-d * std::cos(angle) + across.Normalized() * std::sin(angle)).Normalized();
    }
  }
  return [offsets = std::move(offsets), shakes](float p) {
    float x = Clamp01(p) * static_cast<float>(shakes);
    int i = std::min(static_cast<int>(x), shakes - 1);
    return Detail::Mix(offsets[i], offsets[i + 1], x - static_cast<float>(i));
  };
}

struct PathCurve {
  std::vector<Vector3> nodes;  // the start, then the points
  std::vector<float> ends;     // progress at the end of each segment
  PathType type;

  Vector3 At(float p) const {
    if (p <= 0) return nodes.front();
    for (size_t i = 0; i < ends.size(); ++i) {
      float begin = i == 0 ? 0.0f : ends[i - 1];
      if (p < begin || p >= ends[i]) continue;
      float u = (p - begin) / (ends[i] - begin);
      const Vector3 &a = nodes[i], &b = nodes[i + 1];
      if (type == PathType::Linear) return Detail::Mix(a, b, u);
      // Uniform Catmull-Rom; the missing outer neighbours are mirrored.
      Vector3 before = i > 0 ? nodes[i - 1] : a * 2 - b;
      Vector3 after = i + 2 < nodes.size() ? nodes[i + 2] : b * 2 - a;
      return (a * 2 + (b - before) * u + (before * 2 - a * 5 + b * 4 - after) * (u * u) +
              (a * 3 - before - b * 3 + after) * (u * u * u)) *
             0.5f;
    }
    return nodes.back();
  }
};

PathCurve MakePath(Vector3 start, const std::vector<Vector3>& points, PathType type) {
  PathCurve c{{start}, {}, type};
  c.nodes.insert(c.nodes.end(), points.begin(), points.end());
  float length = 0;
  for (size_t i = 1; i < c.nodes.size(); ++i) {
    length += Vector3::Distance(c.nodes[i - 1], c.nodes[i]);
    c.ends.push_back(length);
  }
  for (float& e : c.ends) e = length > 0 ? e / length : 1;
  if (!c.ends.empty()) c.ends.back() = 1;
  return c;
}

}  // namespace

float ApplyEase(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (ease == Ease::Linear) return t;
  const int index = static_cast<int>(ease) - 1;
  const int family = index / 3;
  switch (index % 3) {
    case 0:
      return EaseIn(family, t);
    case 1:
      return 1 - EaseIn(family, 1 - t);
    default:
      return t < 0.5f ? EaseIn(family, 2 * t) / 2 : 1 - EaseIn(family, 2 - 2 * t) / 2;
  }
}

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
  if (_state) _state->curve = std::make_shared<const Curve>(curve);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenState* s = Own(_state)) {
    s->loops = loops < 0 ? -1 : std::max(1, loops);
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

Tween& Tween::OnComplete(std::function<void()> callback) {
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
  if (complete) Finish(*s);
  MarkKilled(*s);
}

void Tween::Complete() {
  TweenState* s = Own(_state);
  if (!s) return;
  Finish(*s);
  if (s->complete && s->autoKill) MarkKilled(*s);
}

void Tween::Restart() {
  TweenState* s = Own(_state);
  if (!s || !Alive(*s)) return;
  s->clock = 0;
  s->paused = false;
  s->complete = false;
  if (!s->started) return;
  s->loop = 0;
  s->elapsed = 0;
  Show(*s, 0);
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

// ---- sequence ----

namespace {
// Pieces go in only before the sequence starts.
TweenState* Open(const std::shared_ptr<TweenState>& s) {
  if (!s || s->killed) return nullptr;
  if (s->started) {
    Log::Warning("A sequence takes pieces only before it starts", "Tween");
    return nullptr;
  }
  return s.get();
}

void PlaceTween(const std::shared_ptr<TweenState>& sequence, double time,
                const std::shared_ptr<TweenState>& piece) {
  TweenState* s = Open(sequence);
  if (!s || !piece || piece->killed) return;
  if (piece->nested || piece.get() == s || Contains(*piece, *s)) {
    Log::Warning("A tween can join only one sequence, once", "Tween");
    return;
  }
  piece->nested = true;
  if (piece->loops < 0) piece->loops = 1;
  time = std::max(0.0, time);
  const double start = time + piece->delay;
  const double length = Total(*piece);
  s->pieces.push_back({start, length, piece, {}, false});
  s->lastPlaced = time;
  s->duration = std::max(s->duration, start + length);
}

void PlaceCallback(const std::shared_ptr<TweenState>& sequence, double time, std::function<void()> callback) {
  if (TweenState* s = Open(sequence)) {
    time = std::max(0.0, time);
    s->pieces.push_back({time, 0, nullptr, std::move(callback), false});
    s->duration = std::max(s->duration, time);
  }
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
  if (_state) PlaceTween(_state, _state->duration, tween._state);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (_state) PlaceTween(_state, _state->lastPlaced, tween._state);
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  PlaceTween(_state, time, tween._state);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenState* s = Open(_state)) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (_state) PlaceCallback(_state, _state->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
  PlaceCallback(_state, time, std::move(callback));
  return *this;
}

// ---- making and killing ----

namespace Tweens {

Tween Custom(float duration, std::function<Apply()> start) {
  auto s = std::make_shared<TweenState>();
  s->duration = std::max(0.0f, duration);
  s->start = std::move(start);
  Runner().Add(s);
  return Tween(s);
}

Tween Float(float from, float to, float duration, std::function<void(float)> setter) {
  return Custom(duration,
                [=]() -> Apply { return [setter, from, to](float p) { setter(Detail::Mix(from, to, p)); }; });
}

Sequence NewSequence() {
  auto s = std::make_shared<TweenState>();
  s->isSequence = true;
  s->ease = Ease::Linear;
  Runner().Add(s);
  return Sequence(s);
}

Tween Move(Transform* t, Vector3 position, float duration) {
  return OnTransform(t, duration, kPosition, kSetPosition, Towards(position));
}
Tween MoveLocal(Transform* t, Vector3 localPosition, float duration) {
  return OnTransform(t, duration, kLocalPosition, kSetLocalPosition, Towards(localPosition));
}
Tween MoveX(Transform* t, float x, float duration) {
  return MoveAxis(t, 0, x, duration, kPosition, kSetPosition);
}
Tween MoveY(Transform* t, float y, float duration) {
  return MoveAxis(t, 1, y, duration, kPosition, kSetPosition);
}
Tween MoveZ(Transform* t, float z, float duration) {
  return MoveAxis(t, 2, z, duration, kPosition, kSetPosition);
}
Tween MoveLocalX(Transform* t, float x, float duration) {
  return MoveAxis(t, 0, x, duration, kLocalPosition, kSetLocalPosition);
}
Tween MoveLocalY(Transform* t, float y, float duration) {
  return MoveAxis(t, 1, y, duration, kLocalPosition, kSetLocalPosition);
}
Tween MoveLocalZ(Transform* t, float z, float duration) {
  return MoveAxis(t, 2, z, duration, kLocalPosition, kSetLocalPosition);
}

Tween Scale(Transform* t, Vector3 localScale, float duration) {
  return OnTransform(t, duration, kLocalScale, kSetLocalScale, Towards(localScale));
}
Tween Scale(Transform* t, float localScale, float duration) {
  return Scale(t, Vector3{localScale, localScale, localScale}, duration);
}

Tween Rotate(Transform* t, Vector3 eulerDeg, float duration) {
  return OnTransform(
      t, duration, [](const Transform& x) { return x.Rotation(); },
      [](Transform& x, Quaternion q) { x.SetRotation(q); }, Towards(Quaternion::Euler(eulerDeg)));
}
Tween RotateLocal(Transform* t, Vector3 eulerDeg, float duration) {
  return OnTransform(t, duration, kLocalRotation, kSetLocalRotation, Towards(Quaternion::Euler(eulerDeg)));
}

Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return OnTransform(t, duration, kLocalPosition, kSetLocalPosition,
                     AroundStart(PunchOffsets(punch, duration, vibrato, elasticity)));
}
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return OnTransform(t, duration, kLocalScale, kSetLocalScale,
                     AroundStart(PunchOffsets(punch, duration, vibrato, elasticity)));
}

Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
  return OnTransform(t, duration, kLocalPosition, kSetLocalPosition,
                     AroundStart(ShakeOffsets(strength, duration, vibrato, randomness)));
}
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
  return OnTransform(t, duration, kLocalScale, kSetLocalScale,
                     AroundStart(ShakeOffsets(strength, duration, vibrato, randomness)));
}
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness) {
  return OnTransform(t, duration, kLocalRotation, kSetLocalRotation,
                     [offset = ShakeOffsets(strength, duration, vibrato, randomness)](Quaternion start) {
                       return [start, offset](float p) { return start * Quaternion::Euler(offset(p)); };
                     });
}

Tween Path(Transform* t, std::vector<Vector3> points, float duration, PathType type) {
  return OnTransform(t, duration, kPosition, kSetPosition, [points = std::move(points), type](Vector3 start) {
    return [path = MakePath(start, points, type)](float p) { return path.At(p); };
  });
}

int Kill(Entity* target, bool complete) {
  if (!target) return 0;
  auto& all = Runner().All();
  int killed = 0;
  const size_t count = all.size();
  for (size_t i = 0; i < count && i < all.size(); ++i) {
    std::shared_ptr<TweenState> s = all[i];
    if (s->killed || s->nested || !s->hasTarget || s->target.Id() != target->Id()) continue;
    if (complete) Finish(*s);
    MarkKilled(*s);
    ++killed;
  }
  return killed;
}

void KillAll() {
  for (const auto& s : Runner().All()) MarkKilled(*s);
}

int ActiveCount() {
  const auto& all = Runner().All();
  return static_cast<int>(
      std::count_if(all.begin(), all.end(), [](const auto& s) { return !s->killed && !s->nested; }));
}

}  // namespace Tweens

}  // namespace Engine
