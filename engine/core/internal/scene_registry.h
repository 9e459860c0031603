#pragma once
// Inside the engine: the open scenes and where new objects go.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace Engine {

class SceneRegistry {
 public:
  // The scene being built, else the active scene (made on first use when there is none).
  static Scene* TargetScene();
  static void AddRoot(Scene* scene, SceneObject* o);
  static void RemoveRoot(Scene* scene, SceneObject* o);
  // Loaded scenes in load order, the surviving scene last.
  // Valid until a scene opens or closes.
  static std::span<Scene* const> OpenScenes();
  // Loads and unloads asked for in earlier frames.
  static void ProcessPending();
  static void QuitAll();
  // Destroys every object of every scene at once; the scenes themselves go with the world's reset.
  static void DestroyAll();

  static Scene* NewScene(std::string name);
  static Scene* Build(const std::string& name, LoadMode mode);
  static void Unload(Scene* s);
  static void DestroyAllRoots(Scene* s);
  static std::vector<SceneObject*>& Roots(Scene* s);
  static void SetLoaded(Scene* s);
  static void SetScene(SceneObject* o, Scene* s);
  static void Complete(SceneOperation& op, Scene* s);
  // The scene of objects that survive every load.
  static Scene* Survivors();
};

}  // namespace Engine
