/*
 * Plays keyed clips on an object and its children. Playing a clip rewinds the player's states,
 * marks one as running and poses the object at once; later updates advance that state's clock,
 * then write the sampled values to transforms and SpriteRenderers. Targets are looked up by path
 * when the cached list's size differs from the clip's track count, so clearing the list is how a
 * new lookup is forced.
 */
#include "engine/render/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/internal/time_slack.h"
#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace Engine {
namespace {

// Takes one name off the path per round and descends to the first direct child that bears it.
// "Arm/Hand" goes to Arm, then to Hand under it; a name not found ends the walk with null.
Transform* FindByPath(Transform* root, std::string_view path) {
  Transform* t = root;
  while (t && !path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    Transform* next = nullptr;
    for (Transform* child : t->Children())
      if (child->Object()->Name() == part) {
        next = child;
        break;
      }
    t = next;
  }
  return t;
}

// The vector with one axis set: x, y or z as `property` is `first`'s X or the axes after it.
Vector3 WithAxis(Vector3 vector, AnimatedProperty property, AnimatedProperty first, float v) {
  // Needs the X, Y and Z enumerators to stay consecutive: LocalScaleY minus LocalScaleX is 1,
  // which picks y.
  const int axis = static_cast<int>(property) - static_cast<int>(first);
  (axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z) = v;
  return vector;
}

void SetProperty(Transform& t, AnimatedProperty property, float v) {
  using P = AnimatedProperty;
  switch (property) {
    case P::LocalPositionX:
    case P::LocalPositionY:
    case P::LocalPositionZ:
      t.SetLocalPosition(WithAxis(t.LocalPosition(), property, P::LocalPositionX, v));
      break;
    case P::LocalScaleX:
    case P::LocalScaleY:
    case P::LocalScaleZ:
      t.SetLocalScale(WithAxis(t.LocalScale(), property, P::LocalScaleX, v));
      break;
    case P::LocalRotationZ: {
      Vector3 e = t.LocalEulerAngles();
      e.z = v;
      t.SetLocalEulerAngles(e);
      break;
    }
    case P::ColorR:
    case P::ColorG:
    case P::ColorB:
    case P::ColorA:
      if (auto* r = t.Object()->GetComponent<SpriteRenderer>()) {
        Color& c = r->color;
        (property == P::ColorR ? c.r : property == P::ColorG ? c.g : property == P::ColorB ? c.b : c.a) = v;
      }
      break;
  }
}

// Finds the last key at or before `time`, or the first key when all lie later. With keys at 0, 1
// and 2, time 1.5 makes upper_bound stop at the third, and one step back gives the second. The
// keys must be sorted and not empty.
const std::shared_ptr<Sprite>& SpriteAt(const SpriteTrack& track, float time) {
  auto after = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                                [](float t, const SpriteKey& k) { return t < k.time; });
  return (after == track.keys.begin() ? after : std::prev(after))->sprite;
}

}  // namespace

// ---- clips ----

AnimationClip::AnimationClip(std::string name_, float length_, bool loop_)
    : name(std::move(name_)), length(length_), loop(loop_) {}

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, Curve curve) {
  // The length never shrinks here: replacing a 3-second curve by a 1-second one leaves the clip 3
  // seconds long.
  length = std::max(length, curve.LastKeyTime());
  auto same = [&](const AnimationTrack& t) { return t.path == path && t.property == property; };
  if (auto it = std::find_if(_tracks.begin(), _tracks.end(), same); it != _tracks.end())
    it->curve = std::move(curve);
  else
    _tracks.push_back({std::move(path), property, std::move(curve)});
}

void AnimationClip::SetSprites(std::string path, std::vector<SpriteKey> keys) {
  // Stable, so of two keys with the same time the one given later stays later, and SpriteAt shows
  // that one.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const SpriteKey& a, const SpriteKey& b) { return a.time < b.time; });
  if (!keys.empty()) length = std::max(length, keys.back().time);
  auto same = [&](const SpriteTrack& t) { return t.path == path; };
  if (auto it = std::find_if(_spriteTracks.begin(), _spriteTracks.end(), same); it != _spriteTracks.end())
    it->keys = std::move(keys);
  else
    _spriteTracks.push_back({std::move(path), std::move(keys)});
}

// ---- states ----

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : _name(std::move(name)), _clip(std::move(clip)) {}

float AnimationState::NormalizedTime() const {
  if (_clip->length > 0) return static_cast<float>(_time / _clip->length);
  return _time > 0 ? 1.0f : 0.0f;
}

void AnimationState::Advance(float dt) {
  const double length = _clip->length;
  _time = std::max(0.0, _time + dt);
  // Float frame deltas fall short of the end as they do of a tween's.
  if (_clip->loop) {
    // The overshoot carries into the next round: with length 2, a clock at 2.25 goes on from 0.25.
    // Length 0 is kept from fmod, which would give NaN.
    _time = length > 0 ? std::fmod(_time, length) : 0.0;
    if (_time >= length - kTimeSlack) _time = 0;
  } else if (_time >= length - kTimeSlack) {
    _time = length;
    _playing = false;  // after this last pose the clip leaves the object alone
  }
}

// Copies are made while loading, so their first play finds its targets without growing the list.
void AnimationState::ReserveTargets() {
  _targets->reserve(_clip->Tracks().size() + _clip->SpriteTracks().size());
}

void AnimationState::Apply(Transform& root) {
  const auto tracks = _clip->Tracks();
  const auto spriteTracks = _clip->SpriteTracks();
  std::vector<Ref<Transform>>& targets = *_targets;
  // A path that finds nothing still gets an entry, so the sizes then match and the search isn't
  // repeated each frame. A track added to the shared clip during play changes the count and brings
  // on a new search.
  if (targets.size() != tracks.size() + spriteTracks.size()) {
    targets.clear();
    for (const AnimationTrack& track : tracks) targets.emplace_back(FindByPath(&root, track.path));
    for (const SpriteTrack& track : spriteTracks) targets.emplace_back(FindByPath(&root, track.path));
  }
  for (size_t i = 0; i < tracks.size(); ++i)
    if (Transform* t = targets[i].Get()) SetProperty(*t, tracks[i].property, tracks[i].curve(Time()));
  for (size_t i = 0; i < spriteTracks.size(); ++i) {
    // Sprite targets follow the curve targets: with 3 curve tracks, sprite track 0 uses
    // targets[3].
    Transform* t = targets[tracks.size() + i].Get();
    if (!t || spriteTracks[i].keys.empty()) continue;
    if (auto* r = t->Object()->GetComponent<SpriteRenderer>()) r->sprite = SpriteAt(spriteTracks[i], Time());
  }
}

// ---- player ----

Animation::Animation(const Animation& o)
    : Component(o), speed(o.speed), playAutomatically(o.playAutomatically) {
  for (const auto& s : o._states) _states.push_back(std::make_unique<AnimationState>(*s));
  for (auto& s : _states) s->ReserveTargets();
}

AnimationState& Animation::AddClip(std::shared_ptr<AnimationClip> clip, std::string name) {
  if (name.empty()) name = clip->name;
  for (auto& s : _states) {
    if (s->_name != name) continue;
    // The same state object takes the new clip, so callers holding it keep a live state.
    Rewind(*s);
    s->_clip = std::move(clip);
    // A new clip with as many tracks as the old one would pass Apply's size check and go on moving
    // the old clip's targets.
    s->_targets->clear();
    s->ReserveTargets();
    return *s;
  }
  AnimationState& added =
      *_states.emplace_back(std::make_unique<AnimationState>(std::move(name), std::move(clip)));
  added.ReserveTargets();
  return added;
}

AnimationState* Animation::State(std::string_view name) const {
  for (const auto& s : _states)
    if (s->_name == name) return s.get();
  return nullptr;
}

void Animation::Rewind(AnimationState& s) {
  s._playing = false;
  s._time = 0;
}

AnimationState* Animation::Play(std::string_view name) {
  AnimationState* state = State(name);
  if (!state) {
    Log::Warning("No animation clip named " + std::string(name), Object()->Name());
    return nullptr;
  }
  // The chosen state is rewound as well, so playing a running clip restarts it. An unknown name
  // has returned by now and leaves the running clip alone.
  for (auto& s : _states) Rewind(*s);
  state->_playing = true;
  state->_playFrame = Time::FrameCount();
  state->_targets->clear();  // the object's children may have changed since the last play
  state->Apply(*GetTransform());
  return state;
}

void Animation::Stop(std::string_view name) {
  if (AnimationState* s = State(name)) Rewind(*s);
}

void Animation::Stop() {
  for (auto& s : _states) Rewind(*s);
}

bool Animation::IsPlaying(std::string_view name) const {
  const AnimationState* s = State(name);
  return s && s->_playing;
}

bool Animation::IsPlaying() const {
  return std::any_of(_states.begin(), _states.end(), [](const auto& s) { return s->_playing; });
}

void Animation::OnEnable() {
  if (playAutomatically && !_states.empty()) Play(_states.front()->_name);
}

void Animation::OnUpdate() {
  const float dt = Time::DeltaTime() * speed;
  const int frame = Time::FrameCount();
  for (auto& s : _states) {
    // Play has already posed a state started this frame at 0; advancing it now would add time that
    // passed before it started.
    if (!s->_playing || s->_playFrame == frame) continue;
    s->Advance(dt * s->speed);
    // Also applied when Advance has just ended the clip, or the final pose would never be written.
    s->Apply(*GetTransform());
  }
}

}  // namespace Engine
