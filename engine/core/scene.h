#pragma once
// Scenes: named groups of root objects, built by registered builders and loaded additively.
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/handle.h"

namespace Engine {

class SceneObject;

enum class LoadMode { Single, Additive };

class Scene : public Entity {
 public:
  const std::string& Name() const { return _name; }
  bool IsLoaded() const { return _loaded; }
  // Root objects that have not been destroyed, in creation order.
  std::vector<SceneObject*> GetRootObjects() const;
  // The same without a copy, destroyed ones included: for walks that run every frame.
  std::span<SceneObject* const> RootObjectsInPlace() const { return _roots; }

 private:
  friend class SceneRegistry;
  friend class SceneObject;
  friend class Transform;
  explicit Scene(std::string name) : _name(std::move(name)) {}
  std::string _name;
  bool _loaded = false;
  std::vector<SceneObject*> _roots;
};

// A pending load or unload; done at the earliest one frame after it was asked for.
class SceneOperation {
 public:
  bool IsDone() const { return _done; }
  Scene* GetScene() const { return _scene.Get(); }

 private:
  friend class SceneRegistry;
  bool _done = false;
  Ref<Scene> _scene;
};
using SceneOperationPtr = std::shared_ptr<SceneOperation>;

using SceneBuilder = std::function<void(Scene&)>;

namespace Scenes {
void Register(std::string name, SceneBuilder builder);
bool IsRegistered(std::string_view name);
// Builds the scene now (the boot scene); Single unloads the others first, except the surviving objects.
Scene* Load(std::string_view name, LoadMode mode = LoadMode::Single);
// Additive and asynchronous; none (with a logged error) when no builder has that name.
SceneOperationPtr LoadAsync(std::string_view name);
SceneOperationPtr UnloadAsync(Scene* scene);
// An empty loaded scene, for tests and tools.
Scene* CreateEmpty(std::string name);
Scene* GetByName(std::string_view name);  // the first loaded scene of that name
Scene* Active();                          // where new objects go
bool SetActive(Scene* scene);
int Count();
Scene* GetAt(int index);
// Moves a root object into the scene that survives every load.
void DontDestroyOnLoad(SceneObject* object);
// Raised once a scene has been built and its objects have run their creation and enable steps.
inline Event<Scene*, LoadMode> SceneLoaded;
}  // namespace Scenes

}  // namespace Engine
