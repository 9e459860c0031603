/*
 * Keeps the open scenes, the registered builders and the queue of asynchronous loads and unloads
 * in one shared SceneState. Load builds at once, while LoadAsync and UnloadAsync queue a request
 * that ProcessPending carries out in a later frame and then marks done. Build points building at
 * the new scene, so TargetScene sends the objects a builder makes there. The surviving scene is
 * held apart from the list, so a Single load, Count and GetByName don't reach it.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/internal/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/internal/scene_registry.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace Engine {
namespace {
// The scene is a Ref because it may be gone before the request comes due; frame is the one the
// request was made in.
struct Pending {
  bool load;
  std::string name;
  Ref<Scene> scene;
  SceneOperationPtr op;
  int frame;
};

// While a builder runs, building outranks active. RefreshOpen must rebuild open after a change to
// scenes or survivors.
struct SceneState {
  std::map<std::string, SceneBuilder, std::less<>> builders;
  std::vector<std::unique_ptr<Scene>> scenes;
  std::unique_ptr<Scene> survivors;
  Scene* active = nullptr;
  Scene* building = nullptr;
  std::vector<Pending> pending;
  std::vector<Scene*> open;  // scenes, then the survivors: kept so look-ups walk them without a copy
};
SceneState& S() {
  static SceneState s;
  return s;
}
void RefreshOpen() {
  SceneState& s = S();
  s.open.clear();
  for (auto& scene : s.scenes) s.open.push_back(scene.get());
  if (s.survivors) s.open.push_back(s.survivors.get());
}
}  // namespace

std::vector<SceneObject*> Scene::GetRootObjects() const {
  std::vector<SceneObject*> out;
  out.reserve(_roots.size());
  for (SceneObject* o : _roots)
    if (!o->IsDestroyed()) out.push_back(o);
  return out;
}

void SceneRegistry::DestroyAllRoots(Scene* s) {
  // Teardown steps may make new objects in the dying scene; they go too, within a bound against endless
  // chains.
  for (int pass = 0; pass < 100 && !s->_roots.empty(); ++pass) {
    const std::vector<SceneObject*> roots = s->_roots;
    Lifecycle::DestroyNow(roots);
  }
}

// The new scene is listed but not yet loaded. Callers set that flag when it is ready; until then
// GetByName and SetActive pass it over.
Scene* SceneRegistry::NewScene(std::string name) {
  auto scene = std::unique_ptr<Scene>(new Scene(std::move(name)));
  Scene* s = scene.get();
  S().scenes.push_back(std::move(scene));
  RefreshOpen();
  return s;
}
// The name must be registered, as the iterator is used unchecked; Load and LoadAsync test it
// first. The former building is put back afterwards, so a builder may load another scene itself.
// The inner block ends the activation batch before SceneLoaded is raised.
Scene* SceneRegistry::Build(const std::string& name, LoadMode mode) {
  auto it = S().builders.find(name);
  Scene* s = NewScene(name);
  {
    ActivationBatch batch;
    Scene* previous = std::exchange(S().building, s);
    it->second(*s);
    S().building = previous;
    s->_loaded = true;
  }
  Scenes::SceneLoaded.Invoke(s, mode);
  return s;
}
// Clearing the flag first keeps the scene from being found by name or made active during teardown.
// Its place is looked up afterwards because teardown may change the list, and keep holds it alive
// until open and active have let go of it. The surviving scene must not be passed, as it isn't in
// scenes.
void SceneRegistry::Unload(Scene* s) {
  s->_loaded = false;
  DestroyAllRoots(s);
  auto& scenes = S().scenes;
  auto it = std::find_if(scenes.begin(), scenes.end(), [s](auto& p) { return p.get() == s; });
  std::unique_ptr<Scene> keep = std::move(*it);
  scenes.erase(it);
  RefreshOpen();
  if (S().active == s) S().active = scenes.empty() ? nullptr : scenes.front().get();
}
std::vector<SceneObject*>& SceneRegistry::Roots(Scene* s) {
  return s->_roots;
}
void SceneRegistry::SetLoaded(Scene* s) {
  s->_loaded = true;
}
void SceneRegistry::SetScene(SceneObject* o, Scene* s) {
  o->_scene = s;
}
void SceneRegistry::Complete(SceneOperation& op, Scene* s) {
  op._scene = s;
  op._done = true;
}
Scene* SceneRegistry::Survivors() {
  if (!S().survivors) {
    S().survivors = std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad"));
    S().survivors->_loaded = true;
    RefreshOpen();
  }
  return S().survivors.get();
}

// Active() already falls back to the first listed scene, so Untitled is made only when the list is
// empty.
Scene* SceneRegistry::TargetScene() {
  if (S().building) return S().building;
  if (Scene* a = Scenes::Active()) return a;
  Scene* s = NewScene("Untitled");
  SetLoaded(s);
  S().active = s;
  return s;
}

void SceneRegistry::AddRoot(Scene* scene, SceneObject* o) {
  Roots(scene).push_back(o);
}
void SceneRegistry::RemoveRoot(Scene* scene, SceneObject* o) {
  auto& roots = Roots(scene);
  roots.erase(std::remove(roots.begin(), roots.end(), o), roots.end());
}

// The span goes stale once a scene is added or removed, so gather what is needed from it before
// running object code, as QuitAll does.
std::span<Scene* const> SceneRegistry::OpenScenes() {
  return S().open;
}

void SceneRegistry::ProcessPending() {
  const int frame = Time::FrameCount();
  auto& pending = S().pending;
  std::vector<Pending> due;
  for (auto it = pending.begin(); it != pending.end();) {
    // A request made in frame 7 runs in frame 8 at the earliest.
    if (it->frame < frame) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  // Due requests were taken out first because builders and teardown may queue new ones, which
  // would upset a walk over pending.
  for (auto& p : due) {
    if (p.load) {
      Complete(*p.op, Build(p.name, LoadMode::Additive));
    } else {
      // If the scene has gone meanwhile, the operation still completes, so a routine waiting on it
      // goes on.
      if (Scene* s = p.scene.Get()) Unload(s);
      Complete(*p.op, nullptr);
    }
  }
}

void SceneRegistry::QuitAll() {
  std::vector<SceneObject*> roots;
  for (Scene* s : OpenScenes())
    for (SceneObject* o : s->GetRootObjects()) roots.push_back(o);
  Lifecycle::Quit(roots);
}

void SceneRegistry::DestroyAll() {
  // Every root, destroyed-but-pending ones too, goes through its disable step so no frame list keeps a
  // pointer to it; teardown steps may make new objects, which go in the next pass.
  for (int pass = 0; pass < 100; ++pass) {
    std::vector<SceneObject*> roots;
    for (Scene* s : OpenScenes()) roots.insert(roots.end(), s->_roots.begin(), s->_roots.end());
    if (roots.empty()) break;
    Lifecycle::DestroyNow(roots);
  }
}

namespace {
[[maybe_unused]] const bool kReset = World::OnReset([] {
  // Drops the builders too, so scenes must be registered anew afterwards.
  S() = {};
  Scenes::SceneLoaded.Clear();
});
}  // namespace

namespace Scenes {

void Register(std::string name, SceneBuilder builder) {
  S().builders[std::move(name)] = std::move(builder);
}

bool IsRegistered(std::string_view name) {
  return S().builders.find(name) != S().builders.end();
}

Scene* Load(std::string_view name, LoadMode mode) {
  // Checked before anything is unloaded, so an unknown name leaves the open scenes as they are.
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered and cannot be loaded");
    return nullptr;
  }
  if (mode == LoadMode::Single) {
    std::vector<Scene*> open;
    for (auto& s : S().scenes) open.push_back(s.get());
    for (Scene* s : open) SceneRegistry::Unload(s);
  }
  Scene* s = SceneRegistry::Build(std::string(name), mode);
  if (mode == LoadMode::Single || !S().active) S().active = s;
  return s;
}

SceneOperationPtr LoadAsync(std::string_view name) {
  if (!IsRegistered(name)) {
    Log::Error("Scene '" + std::string(name) + "' is not registered and cannot be loaded");
    return nullptr;
  }
  auto op = std::make_shared<SceneOperation>();
  S().pending.push_back({true, std::string(name), {}, op, Time::FrameCount()});
  return op;
}

SceneOperationPtr UnloadAsync(Scene* scene) {
  // Nothing is queued in these cases; a routine that awaits the null result goes on at once.
  if (!scene || !scene->IsLoaded() || scene == S().survivors.get()) return nullptr;
  auto op = std::make_shared<SceneOperation>();
  S().pending.push_back({false, scene->Name(), scene, op, Time::FrameCount()});
  return op;
}

Scene* CreateEmpty(std::string name) {
  Scene* s = SceneRegistry::NewScene(std::move(name));
  SceneRegistry::SetLoaded(s);
  if (!S().active) S().active = s;
  return s;
}

Scene* GetByName(std::string_view name) {
  for (auto& s : S().scenes)
    if (s->IsLoaded() && s->Name() == name) return s.get();
  return nullptr;
}

Scene* Active() {
  if (!S().active && !S().scenes.empty()) S().active = S().scenes.front().get();
  return S().active;
}

bool SetActive(Scene* scene) {
  if (!scene || !scene->IsLoaded() || scene == S().survivors.get()) return false;
  S().active = scene;
  return true;
}

int Count() {
  return static_cast<int>(S().scenes.size());
}

Scene* GetAt(int index) {
  return index >= 0 && index < Count() ? S().scenes[index].get() : nullptr;
}

// Moves the whole tree, so passing a child takes its ancestors and their other children along. The
// root leaves its old list before SetScene, because GetScene answers with the new scene after
// that.
void DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  Transform* t = object->GetTransform();
  while (t->Parent()) t = t->Parent();
  SceneObject* root = t->Object();
  Scene* target = SceneRegistry::Survivors();
  if (root->GetScene() == target) return;
  SceneRegistry::RemoveRoot(root->GetScene(), root);
  Lifecycle::ForEachInTree(root, [target](SceneObject* x) { SceneRegistry::SetScene(x, target); });
  SceneRegistry::AddRoot(target, root);
}

}  // namespace Scenes
}  // namespace Engine
