#include "engine/tween/sequence.h"

#include <algorithm>

#include "engine/core/internal/time_slack.h"
#include "engine/core/log.h"
#include "engine/tween/internal/tween_state.h"

namespace Engine {

using Detail::Piece;
using Detail::TweenState;

namespace {

bool Contains(const TweenState& s, const TweenState& inner) {
  for (const Piece& p : s.pieces)
    if (p.tween && (p.tween.get() == &inner || Contains(*p.tween, inner))) return true;
  return false;
}

// Pieces go in only before the sequence starts.
TweenState* Open(const std::shared_ptr<TweenState>& s) {
  if (!s || s->killed) return nullptr;
  if (s->started) {
    Log::Warning("A sequence takes pieces only before it starts", "Tween");
    return nullptr;
  }
  return s.get();
}

void AddMark(TweenState& s, double time) {
  auto at = std::lower_bound(s.marks.begin(), s.marks.end(), time);
  if (at == s.marks.end() || *at != time) s.marks.insert(at, time);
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
  if (piece->runLoops < 0) piece->runLoops = 1;
  time = std::max(0.0, time);
  const double start = time + piece->delay;
  const double length = Total(*piece);
  s->pieces.push_back({start, length, piece, {}, false});
  s->lastPlaced = time;
  s->duration = std::max(s->duration, start + length);
  AddMark(*s, start);
  AddMark(*s, start + length);
}

void PlaceCallback(const std::shared_ptr<TweenState>& sequence, double time, TweenCallback callback) {
  if (TweenState* s = Open(sequence)) {
    time = std::max(0.0, time);
    s->pieces.push_back({time, 0, nullptr, std::move(callback), false});
    s->duration = std::max(s->duration, time);
    AddMark(*s, time);
  }
}

// The float frame deltas fall short of a boundary as they fall short of a tween's end.
bool Reached(double to, double time) {
  return to >= time - kTimeSlack;
}

// A piece's own time when the timeline is at `to`; exactly its length once at its end.
double LocalTime(const Piece& p, double to) {
  return Reached(to, p.start + p.length) ? p.length : std::max(0.0, to - p.start);
}

// Forwards: every piece reached is shown at `to` and every callback reached runs, in the order placed.
void ShowForwards(TweenState& s, double to) {
  for (size_t i = 0; i < s.pieces.size() && !s.killed; ++i) {
    Piece& p = s.pieces[i];
    if (!Reached(to, p.start)) continue;
    if (!p.tween) {
      if (!p.fired) {
        p.fired = true;
        Detail::Call(p.callback);
      }
      continue;
    }
    // A finished piece is left alone, so a later one on the same value keeps it.
    double local = LocalTime(p, to);
    if (!p.tween->started || local != p.tween->elapsed) Detail::Seek(*p.tween, local);
  }
}

}  // namespace

namespace Detail {

void ShowTimeline(TweenState& s, double to) {
  const double from = s.at;
  if (to >= from) {
    // A long step stops at each boundary on its way, so what it passes over happens in time order: callbacks
    // run, pieces end and later pieces read their start values as they would frame by frame.
    size_t i = std::lower_bound(s.marks.begin(), s.marks.end(), from) - s.marks.begin();
    for (; i < s.marks.size() && s.marks[i] < to && !s.killed; ++i) {
      s.at = s.marks[i];
      ShowForwards(s, s.marks[i]);
    }
    s.at = to;
    if (!s.killed) ShowForwards(s, to);
    return;
  }
  s.at = to;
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

}  // namespace Detail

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

Sequence& Sequence::AppendCallback(TweenCallback callback) {
  if (_state) PlaceCallback(_state, _state->duration, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
  PlaceCallback(_state, time, std::move(callback));
  return *this;
}

namespace Tweens {

Sequence NewSequence() {
  std::shared_ptr<TweenState> s = Detail::NewState();
  s->isSequence = true;
  s->ease = Ease::Linear;
  Detail::Track(s);
  return Sequence(s);
}

}  // namespace Tweens

}  // namespace Engine
