/*
 * Wraps the engine's scene calls in routines and keeps one manager component behind a stored
 * handle. Instance finds or creates that component, and OnCreate destroys any other that appears.
 * LoadScene runs Load as a routine of the manager's object, while UnloadScene does its waiting in
 * the caller's own routine.
 */
#include "ossikern/scene_manager.h"

#include "engine/core/log.h"

namespace Quorvel::Ossikern {

SceneManager* SceneManager::Instance() {
  if (!_instance) _instance = Engine::FindObjectOfType<SceneManager>();
  if (!_instance) {
    Engine::SceneObject* object = Engine::SceneObject::Create("SceneManager");
    _instance = object->AddComponent<SceneManager>();
    Engine::Scenes::DontDestroyOnLoad(object);
  }
  return _instance.Get();
}

void SceneManager::OnCreate() {
  // The call also fills an empty handle, so a manager placed in a scene can be registered here
  // before anyone asks for it.
  if (Instance() != this) {
    Engine::StopRoutines(Object());
    Engine::Destroy(Object());
    // Leaves before subscribing, so a surplus manager adds no second log line per load.
    return;
  }
  Engine::Scenes::SceneLoaded += {this, &SceneManager::SceneLoaded};
}

void SceneManager::OnDestroy() {
  Engine::Scenes::SceneLoaded -= {this, &SceneManager::SceneLoaded};
}

void SceneManager::SceneLoaded(Engine::Scene* scene, Engine::LoadMode) {
  Engine::Log::Info("Scene Loaded: " + scene->Name());
}

Engine::Routine SceneManager::Load(std::string name) {
  // The engine would refuse too, but the caller's routine would go on as if the scene were there.
  if (!Engine::Scenes::IsRegistered(name)) {
    Engine::Log::Error("Scene \"" + name + "\" is not registered and was not loaded", "SceneManager");
    co_return;
  }
  const Engine::SceneOperationPtr operation = Engine::Scenes::LoadAsync(name);
  co_await operation;
}

Engine::Routine SceneManager::LoadScene(std::string name) {
  SceneManager* manager = Instance();
  // Started on the manager's object instead of awaited directly, which ties the load to the
  // manager and not to the caller.
  const Engine::RoutineHandle load = Engine::StartRoutine(manager->Load(std::move(name)), manager->Object());
  co_await load;
}

Engine::Routine SceneManager::UnloadScene(std::string name) {
  Engine::Scene* scene = Engine::Scenes::GetByName(name);
  // A scene that is found by name but not loaded ends the routine too.
  if (!scene || !scene->IsLoaded()) co_return;
  const Engine::SceneOperationPtr operation = Engine::Scenes::UnloadAsync(scene);
  co_await operation;
}

void SceneManager::SetActiveScene(const std::string& name) {
  Engine::Scenes::SetActive(Engine::Scenes::GetByName(name));
}

}  // namespace Quorvel::Ossikern
