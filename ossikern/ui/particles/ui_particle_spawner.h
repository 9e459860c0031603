#pragma once
// Flies pooled copies of a small UI image (coins, gems) out of a start point and, on request, into a target
// widget; each copy goes back to its pool when it arrives or its life runs out. At most 1000 live at once.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/curve.h"
#include "engine/core/fresh.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/with_refs.h"
#include "engine/ui/rect_transform.h"
#include "ossikern/pool/pool_manager.h"
#include "ossikern/ui/ui_element.h"

namespace Quorvel::Ossikern {

struct UIParticleSpawnerRefs {
  Engine::Ref<PoolManager> poolManager;
};

class UIParticleSpawner : public Engine::WithRefs<UiElement, UIParticleSpawnerRefs> {
 public:
  static constexpr int kMaxParticles = 1000;

  // The records compare by value (field by field), hash every field and print as
  // "TypeName { field = value, ... }"; a copy copies every field, shared records stay shared.
  struct AttractionSettings {
    float attractionStrength = 0;  // carried for the game; the flight never reads it
    Engine::Ref<Engine::RectTransform> attractor;
    // Attraction strength to the share of the way moved toward the attractor each frame.
    Engine::Curve attractionTakeOverCurve = Engine::Curve::Linear(0, 0, 1, 1);
    Engine::Vector2 attractionSpeedMinMax{1, 1};  // strength gained per second

    bool operator==(const AttractionSettings& o) const;
    std::size_t Hash() const;
    std::string ToString() const;
  };

  // One burst. Live particles keep reading their request, so changing it changes them.
  struct SpawnData {
    int count = 1;
    Engine::Ref<Engine::RectTransform> particleTemplate;  // a widget whose copies are pooled
    bool useCustomStartPosition = false;
    Engine::Ref<Engine::Transform> startPosition;  // in the world
    Engine::Vector2 delayMinMax;                   // carried for the game; no step reads it
    Engine::Vector2 speedMinMax{1, 10};            // canvas units per second
    float lifetime = 1;                            // seconds, above 0
    Engine::Curve sizeOverLifetime;                // scale by age fraction; without keys 0
    float damping = 0;                             // share of the velocity lost per second
    bool useAttraction = false;
    std::shared_ptr<AttractionSettings> attractionSettings;  // every request needs it

    bool operator==(const SpawnData& o) const;
    std::size_t Hash() const;
    std::string ToString() const;
    // The shared attraction settings are left to whoever owns them.
    void VisitRefs(Engine::RefVisitor& v) {
      v(particleTemplate);
      v(startPosition);
    }
  };

  struct ParticleInfo {
    Engine::Ref<Engine::RectTransform> element;  // borrowed from the pool while live
    int index = 0;                               // its slot
    Engine::Vector2 vel;                         // canvas units per second
    float time = 0;
    float lifetime = 0;
    float lifetimeNormalized = 0;  // as of the last frame
    float attractionSpeed = 0;
    float attractionStrength = 0;  // grows toward 1
    std::shared_ptr<SpawnData> data;

    bool operator==(const ParticleInfo& o) const;
    std::size_t Hash() const;
    std::string ToString() const;
  };

  // The particle settings gathered in one record, for tools.
  struct Settings {
    Engine::Vector2 delayMinMax;
    Engine::Vector2 speedMinMax;
    float lifetime = 1;
    Engine::Curve sizeOverLifetime;
    float damping = 0;
    bool useAttraction = false;
    float attractionStrength = 0;
    Engine::Ref<Engine::RectTransform> attractor;
    Engine::Curve attractionTakeOverCurve;
    Engine::Vector2 attractionSpeedMinMax{1, 1};

    bool operator==(const Settings& o) const;
    std::size_t Hash() const;
    std::string ToString() const;
  };

  // Spawns up to data->count particles while fewer than kMaxParticles are live. Nothing without a template or
  // with a count of 0 or less; refused with a logged error without attraction settings, with a lifetime of
  // 0 or less, without a pool manager, or with a custom start that has no start point or canvas helper.
  void Spawn(std::shared_ptr<SpawnData> data);

  int NumParticles() const { return _live->count; }
  // Slots 0 to NumParticles() - 1 hold the live particles in no particular order.
  std::span<const std::optional<ParticleInfo>> Particles() const { return _live->slots; }

  // A force toward the target, for a force-based flight.
  static Engine::Vector2 CalculateAttraction(Engine::Vector3 currentPosition, Engine::Vector3 targetPosition,
                                             Engine::Vector3 currentVelocity, float attractionStrength,
                                             float damping);

 protected:
  void OnUpdate() override;

 private:
  void Remove(ParticleInfo info);

  // A copied spawner starts without live particles: those belong to the original.
  struct Live {
    std::vector<std::optional<ParticleInfo>> slots = std::vector<std::optional<ParticleInfo>>(kMaxParticles);
    int count = 0;
  };
  Engine::Fresh<Live> _live;
};

}  // namespace Quorvel::Ossikern
