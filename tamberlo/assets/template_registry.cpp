/*
 * Keeps two tables by id, one for templates and one for pictures, and builds an entry when it is
 * first asked for. Registering only stores the builder; Get and GetSprite run it and keep the
 * result for later calls. A world reset empties both tables, so ids resolve again only after their
 * builders are registered anew.
 */
#include "tamberlo/assets/template_registry.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"

namespace Quorvel::Tamberlo {

namespace {
struct TemplateEntry {
  TemplateRegistry::Builder builder;
  Engine::Ref<Engine::SceneObject> built;
  bool layoutRoot = false;
};
struct SpriteEntry {
  TemplateRegistry::SpriteBuilder builder;
  std::shared_ptr<Engine::Sprite> made;
};
// Created on the first call, so registering during static initialisation works in any file order;
// std::less<> lets find take a string_view without building a string.
std::map<std::string, TemplateEntry, std::less<>>& Templates() {
  static std::map<std::string, TemplateEntry, std::less<>> templates;
  return templates;
}
std::map<std::string, SpriteEntry, std::less<>>& Sprites() {
  static std::map<std::string, SpriteEntry, std::less<>> sprites;
  return sprites;
}
[[maybe_unused]] const bool kReset = Engine::World::OnReset([] {
  Templates().clear();
  Sprites().clear();
});
}  // namespace

// Replacing an entry also forgets its built root, so the next Get runs the new builder; a tree
// already built is not destroyed here.
void TemplateRegistry::Register(std::string id, Builder builder) {
  Templates()[std::move(id)] = {std::move(builder), {}, false};
}

void TemplateRegistry::RegisterWidget(std::string id, Builder builder) {
  Templates()[std::move(id)] = {std::move(builder), {}, true};
}

bool TemplateRegistry::IsRegistered(std::string_view id) {
  return Templates().contains(id);
}

Engine::SceneObject* TemplateRegistry::Get(std::string_view id) {
  auto it = Templates().find(id);
  if (it == Templates().end()) {
    Engine::Log::Error("No template named '" + std::string(id) + "'");
    return nullptr;
  }
  TemplateEntry& entry = it->second;
  if (Engine::SceneObject* root = entry.built.Get()) return root;
  // Inactive before anything is added, so no step of the template's components ever runs.
  Engine::ActivationBatch batch;
  Engine::SceneObject* root = entry.layoutRoot
                                  ? Engine::SceneObject::Create<Engine::RectTransform>(std::string(id))
                                  : Engine::SceneObject::Create(std::string(id));
  root->SetActive(false);
  Engine::Scenes::DontDestroyOnLoad(root);
  // Stored before the builder runs, so a builder that asks for its own id gets this root instead
  // of recursing.
  entry.built = root;
  entry.builder(*root);
  return root;
}

void TemplateRegistry::RegisterSprite(std::string id, SpriteBuilder builder) {
  Sprites()[std::move(id)] = {std::move(builder), nullptr};
}

bool TemplateRegistry::IsSpriteRegistered(std::string_view id) {
  return Sprites().contains(id);
}

std::shared_ptr<Engine::Sprite> TemplateRegistry::GetSprite(std::string_view id) {
  auto it = Sprites().find(id);
  if (it == Sprites().end()) {
    Engine::Log::Error("No picture named '" + std::string(id) + "'");
    return nullptr;
  }
  // A null result is not remembered: the builder runs again on the next request.
  if (!it->second.made) it->second.made = it->second.builder();
  return it->second.made;
}

}  // namespace Quorvel::Tamberlo
