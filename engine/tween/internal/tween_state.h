#pragma once
// The state behind tween and sequence handles, for the tween module alone.
#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace Engine::Detail {

struct Piece {
  double start = 0;
  double length = 0;
  std::shared_ptr<TweenState> tween;  // or a callback
  TweenCallback callback;
  bool fired = false;
};

struct TweenState {
  double duration = 0;  // one loop; a sequence's grows with its pieces
  float delay = 0;
  int loops = 1;     // as configured; -1: endless
  int runLoops = 1;  // the loops this run plays: the configured ones, unless Complete ended an endless run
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
  InplaceFunction<Tweens::Apply()> start;
  Tweens::Apply apply;
  TweenCallback onComplete;
  // Sequences only.
  std::vector<Piece> pieces;
  std::vector<double> marks;  // every piece's start and end, ascending, once each
  double at = 0;              // timeline position last shown
  double lastPlaced = 0;      // where the tween placed last was put (Join)
};

// A fresh state, taken from those of its kind whose handles are all gone.
std::shared_ptr<TweenState> NewState(bool isSequence);
// Seconds of all the loops this run plays; endless ones last for ever.
double Total(const TweenState& s);
// Shows the tween at `time` seconds after its delay, reading the start values first if needed.
void Seek(TweenState& s, double time);
// The same for a tween just seen alive, without looking its target up again.
void SeekLive(TweenState& s, double time);
void MarkKilled(TweenState& s);
void Call(const TweenCallback& callback);
// Lets a new tween or sequence play on its own.
void Track(std::shared_ptr<TweenState> s);
// Shakes draw from their own generator so they leave the gameplay draws alone, the same way every world.
RandomGenerator& ShakeRandom();

// Sequences: shows the timeline at `to` seconds.
void ShowTimeline(TweenState& s, double to);

}  // namespace Engine::Detail
