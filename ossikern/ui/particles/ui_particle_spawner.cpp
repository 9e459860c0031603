/*
 * Spawns pooled interface elements as particles and moves them until they reach an attractor or
 * outlive their lifetime. Live particles fill the slots from 0 to count - 1: Spawn appends there,
 * OnUpdate walks them, and Remove gives the element back and moves the last particle into the gap.
 * The particles of one request share its SpawnData. The helpers ahead of Spawn give the spawner's
 * records equality, hash and text, built from a single field list per record.
 */
#include "ossikern/ui/particles/ui_particle_spawner.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "ossikern/ui/canvas/canvas_helper.h"

namespace Quorvel::Ossikern {
namespace {

// Field-by-field equality, hash and text of the spawner's records, from one list of named fields each.
template <class T>
struct Field {
  std::string_view name;
  // A reference into the record, not a copy, so a field list must not outlive the record it was
  // made from.
  const T& value;
};

bool Same(const Engine::Curve& a, const Engine::Curve& b) {
  return std::ranges::equal(a.Keys(), b.Keys(), [](const Engine::Keyframe& x, const Engine::Keyframe& y) {
    return x.time == y.time && x.value == y.value && x.inTangent == y.inTangent &&
           x.outTangent == y.outTangent;
  });
}
// Compares the pointed-to records, so separate copies with equal fields match; two nulls match by
// the first test.
template <class T>
bool Same(const std::shared_ptr<T>& a, const std::shared_ptr<T>& b) {
  return a == b || (a && b && *a == *b);
}
template <class T>
bool Same(const T& a, const T& b) {
  return a == b;
}

std::string Text(float v) {
  return Engine::FormatNumber(v);
}
std::string Text(int v) {
  return std::to_string(v);
}
std::string Text(bool v) {
  return v ? "true" : "false";
}
std::string Text(Engine::Vector2 v) {
  return v.ToString();
}
std::string Text(const Engine::Curve& c) {
  return "Curve(" + std::to_string(c.Length()) + " keys)";
}
template <class T>
std::string Text(const Engine::Ref<T>& r) {
  return r ? std::string(r->Name()) : "null";
}
template <class T>
std::string Text(const std::shared_ptr<T>& p) {
  return p ? p->ToString() : "null";
}

void Combine(std::size_t& seed, std::size_t h) {
  seed ^= h + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}
// Covers the same four key members as Same, as equal curves must hash equal.
std::size_t HashOf(const Engine::Curve& c) {
  std::size_t h = 0;
  for (const Engine::Keyframe& k : c.Keys())
    for (float f : {k.time, k.value, k.inTangent, k.outTangent}) Combine(h, std::hash<float>{}(f));
  return h;
}
std::size_t HashOf(Engine::Vector2 v) {
  std::size_t h = std::hash<float>{}(v.x);
  Combine(h, std::hash<float>{}(v.y));
  return h;
}
template <class T>
std::size_t HashOf(const Engine::Ref<T>& r) {
  return std::hash<const void*>{}(r.Get());
}
template <class T>
std::size_t HashOf(const std::shared_ptr<T>& p) {
  return p ? p->Hash() : 0;
}
template <class T>
std::size_t HashOf(const T& v) {
  return std::hash<T>{}(v);
}

template <class... T>
bool FieldsEqual(const std::tuple<Field<T>...>& a, const std::tuple<Field<T>...>& b) {
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    return (Same(std::get<I>(a).value, std::get<I>(b).value) && ...);
  }
  (std::index_sequence_for<T...>{});
}
template <class... T>
std::size_t FieldsHash(std::string_view type, const std::tuple<Field<T>...>& fields) {
  std::size_t h = std::hash<std::string_view>{}(type);
  std::apply([&](const auto&... f) { (Combine(h, HashOf(f.value)), ...); }, fields);
  return h;
}
// The separator turns from a space into a comma after the first field, giving text of the form
// "Type { a = true, b = false }".
template <class... T>
std::string FieldsText(std::string_view type, const std::tuple<Field<T>...>& fields) {
  std::string out = std::string(type) + " {";
  std::string_view separator = " ";
  std::apply(
      [&](const auto&... f) {
        ((out += std::string(separator) + std::string(f.name) + " = " + Text(f.value), separator = ", "),
         ...);
      },
      fields);
  return out + " }";
}

// Callers spell out the types because braced arguments cannot be deduced. The types must match the
// members exactly: a converted value would be a temporary, and the returned reference to it would
// dangle.
template <class... T>
std::tuple<Field<T>...> Fields(Field<T>... f) {
  return {f...};
}

auto FieldsOf(const UIParticleSpawner::AttractionSettings& r) {
  return Fields<float, Engine::Ref<Engine::RectTransform>, Engine::Curve, Engine::Vector2>(
      {"attractionStrength", r.attractionStrength}, {"attractor", r.attractor},
      {"attractionTakeOverCurve", r.attractionTakeOverCurve},
      {"attractionSpeedMinMax", r.attractionSpeedMinMax});
}
auto FieldsOf(const UIParticleSpawner::SpawnData& r) {
  return Fields<int, Engine::Ref<Engine::RectTransform>, bool, Engine::Ref<Engine::Transform>,
                Engine::Vector2, Engine::Vector2, float, Engine::Curve, float, bool,
                std::shared_ptr<UIParticleSpawner::AttractionSettings>>(
      {"count", r.count}, {"particleTemplate", r.particleTemplate},
      {"useCustomStartPosition", r.useCustomStartPosition}, {"startPosition", r.startPosition},
      {"delayMinMax", r.delayMinMax}, {"speedMinMax", r.speedMinMax}, {"lifetime", r.lifetime},
      {"sizeOverLifetime", r.sizeOverLifetime}, {"damping", r.damping}, {"useAttraction", r.useAttraction},
      {"attractionSettings", r.attractionSettings});
}
auto FieldsOf(const UIParticleSpawner::ParticleInfo& r) {
  return Fields<Engine::Ref<Engine::RectTransform>, int, Engine::Vector2, float, float, float, float, float,
                std::shared_ptr<UIParticleSpawner::SpawnData>>(
      {"element", r.element}, {"index", r.index}, {"vel", r.vel}, {"time", r.time}, {"lifetime", r.lifetime},
      {"lifetimeNormalized", r.lifetimeNormalized}, {"attractionSpeed", r.attractionSpeed},
      {"attractionStrength", r.attractionStrength}, {"data", r.data});
}
auto FieldsOf(const UIParticleSpawner::Settings& r) {
  return Fields<Engine::Vector2, Engine::Vector2, float, Engine::Curve, float, bool, float,
                Engine::Ref<Engine::RectTransform>, Engine::Curve, Engine::Vector2>(
      {"delayMinMax", r.delayMinMax}, {"speedMinMax", r.speedMinMax}, {"lifetime", r.lifetime},
      {"sizeOverLifetime", r.sizeOverLifetime}, {"damping", r.damping}, {"useAttraction", r.useAttraction},
      {"attractionStrength", r.attractionStrength}, {"attractor", r.attractor},
      {"attractionTakeOverCurve", r.attractionTakeOverCurve},
      {"attractionSpeedMinMax", r.attractionSpeedMinMax});
}

}  // namespace

// Equality, hash and text must agree on a record's fields, so the three are built from one
// FieldsOf; a member left out there would be ignored by them alike.
#define OSSIKERN_RECORD(Type)                                     \
  bool UIParticleSpawner::Type::operator==(const Type& o) const { \
    return FieldsEqual(FieldsOf(*this), FieldsOf(o));             \
  }                                                               \
  std::size_t UIParticleSpawner::Type::Hash() const {             \
    return FieldsHash(#Type, FieldsOf(*this));                    \
  }                                                               \
  std::string UIParticleSpawner::Type::ToString() const {         \
    return FieldsText(#Type, FieldsOf(*this));                    \
  }
OSSIKERN_RECORD(AttractionSettings)
OSSIKERN_RECORD(SpawnData)
OSSIKERN_RECORD(ParticleInfo)
OSSIKERN_RECORD(Settings)
#undef OSSIKERN_RECORD

void UIParticleSpawner::Spawn(std::shared_ptr<SpawnData> data) {
  if (!data || !data->particleTemplate || data->count <= 0) return;
  const char* refusal = nullptr;
  // Needed even with useAttraction off, because the speed range is read from the settings for any
  // request. A lifetime of 0 is refused since OnUpdate divides by it.
  if (!data->attractionSettings)
    refusal = "UIParticleSpawner refused a request without attraction settings";
  else if (!(data->lifetime > 0))
    refusal = "UIParticleSpawner refused a request with a lifetime of 0 or less";
  else if (!poolManager)
    refusal = "UIParticleSpawner has no pool manager";
  else if (data->useCustomStartPosition && (!data->startPosition || !CanvasHelper()))
    refusal = "UIParticleSpawner refused a custom start without a start point or a canvas helper";
  if (refusal) {
    Engine::Log::Error(refusal, Name());
    return;
  }

  Live& live = *_live;
  const Engine::Vector2 attractionSpeeds = data->attractionSettings->attractionSpeedMinMax;
  // A full table cuts the request short without a message: with 5 slots free, a count of 10 spawns
  // 5.
  for (int n = 0; n < data->count && live.count < kMaxParticles; ++n) {
    Engine::SceneObject* copy = poolManager->Get(data->particleTemplate->Object());
    auto* instance = copy ? dynamic_cast<Engine::RectTransform*>(copy->GetTransform()) : nullptr;
    if (!instance) return;
    instance->SetParent(GetTransform(), false);
    // A pooled copy can still carry the position, scale and rotation of its last use, so they are
    // reset before it is activated.
    instance->SetLocalPosition({0, 0, 0});
    if (data->useCustomStartPosition)
      instance->anchoredPosition = CanvasHelper()->GetCanvasPos(data->startPosition->Position());
    instance->SetLocalScale({1, 1, 1});
    instance->SetLocalRotation(Engine::Quaternion::Identity());
    copy->SetActive(true);

    // Drawn in a square, so diagonals come up more often than on a circle.
    const float x = Engine::Random::Range(-1.0f, 1.0f);
    const float y = Engine::Random::Range(-1.0f, 1.0f);
    const float speed = Engine::Random::Range(data->speedMinMax.x, data->speedMinMax.y);
    const float attractionSpeed = Engine::Random::Range(attractionSpeeds.x, attractionSpeeds.y);
    Engine::Vector2 direction{x, y};
    const float length = direction.Magnitude();
    // A draw of (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8); at speed 50 that gives (30, 40).
    // A draw almost at the centre gets no direction instead of a division by nearly 0.
    direction = length > 0.00001f ? direction / length : Engine::Vector2{};

    ParticleInfo& info = live.slots[live.count].emplace();
    info.element = instance;
    info.index = live.count;
    info.vel = direction * speed;
    info.lifetime = data->lifetime;
    info.attractionSpeed = attractionSpeed;
    // Shared, not copied: a later change to the request's damping or size curve reaches its live
    // particles, while lifetime and speed were fixed above.
    info.data = data;
    ++live.count;
  }
}

void UIParticleSpawner::OnUpdate() {
  const float dt = Engine::Time::DeltaTime();
  Live& live = *_live;
  for (int i = 0; i < live.count; ++i) {
    ParticleInfo& p = *live.slots[i];
    const SpawnData& d = *p.data;
    p.vel *= 1 - d.damping * dt;
    Engine::RectTransform* element = p.element.Get();
    if (!element) {  // destroyed with its scene: nothing to give back
      Remove(p);
      continue;
    }
    bool arrived = false;
    // Looked up on every update, so a moving attractor is followed, and once it is gone the
    // particle flies on by its velocity alone.
    const Engine::RectTransform* attractor =
        d.useAttraction && d.attractionSettings ? d.attractionSettings->attractor.Get() : nullptr;
    if (attractor) {
      // Strength grows by attractionSpeed per second: at speed 2 and dt 0.1 it gains 0.2 a frame.
      // The curve turns it into the share of the remaining distance covered this frame, clamped so
      // that the pull cannot overshoot.
      p.attractionStrength = Engine::Clamp01(p.attractionStrength + dt * p.attractionSpeed);
      const float c = Engine::Clamp01(d.attractionSettings->attractionTakeOverCurve(p.attractionStrength));
      element->anchoredPosition =
          Engine::Vector2::Lerp(element->anchoredPosition, attractor->anchoredPosition, c);
      // Within one world unit, measured before this frame's velocity is added.
      arrived = (attractor->Position() - element->Position()).SqrMagnitude() < 1;
    }
    if (arrived || p.time > p.lifetime) {
      // The particle moved into slot i waits for the next frame.
      Remove(p);
      continue;
    }
    p.time += dt;
    // The share is still the one from the previous update; a particle past its lifetime was
    // removed above, so the curve is not read beyond 1.
    const float scale = d.sizeOverLifetime(p.lifetimeNormalized);
    element->SetLocalScale({scale, scale, scale});
    element->anchoredPosition += p.vel * dt;
    p.lifetimeNormalized = p.time / p.lifetime;
  }
}

// Takes the record by value: OnUpdate passes a reference into the very slot that is reset below,
// and the index is still needed after that.
void UIParticleSpawner::Remove(ParticleInfo info) {
  if (Engine::RectTransform* element = info.element.Get()) {
    if (PoolManager* pools = poolManager.Get())
      pools->Release(element->Object());
    else
      Engine::Destroy(element->Object());
  }
  Live& live = *_live;
  live.slots[info.index].reset();
  const int last = live.count - 1;
  if (info.index < last) {
    live.slots[info.index] = std::move(live.slots[last]);
    // Moving from an optional leaves it engaged, so the old slot must be emptied by hand.
    live.slots[last].reset();
    // With 5 live and slot 1 removed, the particle from slot 4 must now carry index 1, or its own
    // removal would empty the wrong slot.
    live.slots[info.index]->index = info.index;
  }
  --live.count;
}

Engine::Vector2 UIParticleSpawner::CalculateAttraction(Engine::Vector3 currentPosition,
                                                       Engine::Vector3 targetPosition,
                                                       Engine::Vector3 currentVelocity,
                                                       float attractionStrength, float damping) {
  // A damped spring: on one axis, a gap of 10, strength 2, velocity 3 and damping 4 give 20 - 12 =
  // 8. The result keeps x and y and drops z.
  return (targetPosition - currentPosition) * attractionStrength - currentVelocity * damping;
}

}  // namespace Quorvel::Ossikern
