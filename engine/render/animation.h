#pragma once
// Keyed clips that move, scale, turn and tint an object and its children, and the player that runs them.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/fresh.h"
#include "engine/core/object.h"

namespace Engine {

class SpriteRenderer;
class Transform;
struct Sprite;

enum class AnimatedProperty {
  LocalPositionX,
  LocalPositionY,
  LocalPositionZ,
  LocalScaleX,
  LocalScaleY,
  LocalScaleZ,
  LocalRotationZ,  // degrees
  ColorR,          // the colour of the object's SpriteRenderer
  ColorG,
  ColorB,
  ColorA,
};

// One property of the object at `path`: "" is the animated object itself, "Arm/Hand" a child by names.
struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  Curve curve;
};

struct SpriteKey {
  float time = 0;
  std::shared_ptr<Sprite> sprite;
};

// Swaps the sprite of the SpriteRenderer at `path`: each key's sprite shows from its time to the next key.
struct SpriteTrack {
  std::string path;
  std::vector<SpriteKey> keys;  // ascending by time
};

// Shared by every player that holds it (std::shared_ptr); copies of a template share their clips.
class AnimationClip {
 public:
  std::string name;
  float length = 0;  // seconds; grows to cover each curve added
  bool loop = false;

  explicit AnimationClip(std::string name = {}, float length = 0, bool loop = false);

  // Replaces the curve of that path and property.
  void SetCurve(std::string path, AnimatedProperty property, Curve curve);
  // Replaces the sprite keys of that path.
  void SetSprites(std::string path, std::vector<SpriteKey> keys);
  std::span<const AnimationTrack> Tracks() const { return _tracks; }
  std::span<const SpriteTrack> SpriteTracks() const { return _spriteTracks; }

 private:
  std::vector<AnimationTrack> _tracks;
  std::vector<SpriteTrack> _spriteTracks;
};

// A clip's playback on one player.
class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

  float speed = 1;  // multiplies the player's speed

  const std::string& Name() const { return _name; }
  const std::shared_ptr<AnimationClip>& Clip() const { return _clip; }
  bool IsPlaying() const { return _playing; }
  float Length() const { return _clip->length; }
  float Time() const { return static_cast<float>(_time); }
  void SetTime(float seconds) { _time = seconds; }
  // Time over length. A looping clip wraps back to 0; a finished one stays at 1.
  float NormalizedTime() const;
  void SetNormalizedTime(float t) { _time = static_cast<double>(t) * _clip->length; }

 private:
  friend class Animation;
  void Advance(float dt);
  void Apply(Transform& root);
  void ReserveTargets();

  std::string _name;
  std::shared_ptr<AnimationClip> _clip;
  double _time = 0;  // summed in double, as a tween's clock, so long clips keep their frames
  bool _playing = false;
  int _playFrame = -1;  // a clip started during a frame counts from the next one
  // Per curve track, then per sprite track; found when played, never copied to another object's player.
  Fresh<std::vector<Ref<Transform>>> _targets;
};

// Plays named clips on its object, one at a time: playing a clip stops the others.
class Animation : public Component {
 public:
  float speed = 1;
  bool playAutomatically = false;  // plays the first clip each time the player is enabled

  Animation() = default;
  Animation(const Animation& o);

  // Adds the clip under its own name, or under `name`; a clip of the same name is replaced.
  AnimationState& AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
  // Restarts the clip from 0 and poses the object at once; none (and a warning) for an unknown name.
  AnimationState* Play(std::string_view name);
  // Stopping rewinds to 0 and leaves the pose where it is.
  void Stop(std::string_view name);
  void Stop();
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const;
  AnimationState* State(std::string_view name) const;
  std::span<const std::unique_ptr<AnimationState>> States() const { return _states; }

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  static void Rewind(AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> _states;  // held by pointer: states outlive added clips
};

}  // namespace Engine
