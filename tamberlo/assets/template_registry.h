#pragma once
// Templates and pictures that content names by id. A template is an inactive object tree that its builder
// fills on first use; it lives in the surviving scene so every scene copies from the same one, and it is
// forgotten with its builder at a world reset. Content registers the builders before it loads the assets.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace Quorvel::Tamberlo {

class TemplateRegistry {
 public:
  using Builder = std::function<void(Engine::SceneObject& root)>;
  using SpriteBuilder = std::function<std::shared_ptr<Engine::Sprite>()>;

  TemplateRegistry() = delete;

  // A later registration of the same id replaces the builder.
  static void Register(std::string id, Builder builder);
  // The same for a template whose root is a layout rectangle (UI pieces placed in a layout).
  static void RegisterWidget(std::string id, Builder builder);
  static bool IsRegistered(std::string_view id);
  // The template's root (inactive), built when missing; none, with a logged error, for an unknown id.
  static Engine::SceneObject* Get(std::string_view id);

  static void RegisterSprite(std::string id, SpriteBuilder builder);
  static bool IsSpriteRegistered(std::string_view id);
  // Made once and kept; none, with a logged error, for an unknown id.
  static std::shared_ptr<Engine::Sprite> GetSprite(std::string_view id);
};

// A designer field naming a template; T is the component the template's root is expected to carry.
template <class T = Engine::SceneObject>
struct TemplateRef {
  std::string id;  // empty: no template

  explicit operator bool() const { return !id.empty(); }
  Engine::SceneObject* Object() const { return id.empty() ? nullptr : TemplateRegistry::Get(id); }
  T* Get() const {
    Engine::SceneObject* root = Object();
    if constexpr (std::is_same_v<T, Engine::SceneObject>)
      return root;
    else
      return root ? root->GetComponent<T>() : nullptr;
  }
  bool operator==(const TemplateRef&) const = default;
};

// A designer field naming a picture.
struct SpriteRef {
  std::string id;  // empty: no picture

  explicit operator bool() const { return !id.empty(); }
  std::shared_ptr<Engine::Sprite> Get() const {
    return id.empty() ? nullptr : TemplateRegistry::GetSprite(id);
  }
  bool operator==(const SpriteRef&) const = default;
};

}  // namespace Quorvel::Tamberlo
