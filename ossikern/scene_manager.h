#pragma once
// Scene flow with additive scenes for code built on the kit: load beside the open scenes, unload, choose the
// active scene, and a log line for every scene the engine reports as loaded.
#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"

namespace Quorvel::Ossikern {

class SceneManager : public Engine::Component {
 public:
  // The stored manager; else the first one in the open scenes; else a new object "SceneManager" carrying
  // one, which survives scene loads.
  static SceneManager* Instance();

  // Ends once the scene is loaded and activated; a name that no scene is registered under is logged as an
  // error and ends at once. Loading an open scene again opens a second copy.
  Engine::Routine Load(std::string name);
  static Engine::Routine LoadScene(std::string name);
  // Ends at once when no scene of that name is open.
  static Engine::Routine UnloadScene(std::string name);
  static void SetActiveScene(const std::string& name);

  int ExecutionOrder() const override { return -1000; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void SceneLoaded(Engine::Scene* scene, Engine::LoadMode mode);

  static inline Engine::Ref<SceneManager> _instance;
  static inline const bool _reset = Engine::World::OnReset([] { _instance = nullptr; });
};

}  // namespace Quorvel::Ossikern
