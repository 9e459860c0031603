#pragma once
// What a level makes on first use once it runs (its scenery, fighters, effects, tokens, sounds and the item
// choice's offer cards with their icons), prepared while the loading view still hides the change.

namespace Engine {
class SceneObject;
}
namespace Quorvel::Ossikern {
class PoolManager;
}

namespace Quorvel::Tamberlo::Content {

// Asks the loading view to make the templates and pictures of the level that the game manager opens next,
// one a frame.
void PrepareNextLevel();
// Asks the loading view to fill the level's pools, and the sound pools, with what the busiest moments of
// the shipped levels take: coin pop-ups, fighters' bars, balls, shots, effects, tokens and their sounds,
// one pool a frame. A busier moment makes further copies as it needs them.
void PrepareLevelPools(Ossikern::PoolManager& pool, Engine::SceneObject* coinPopup,
                       Engine::SceneObject* overHeadBar, Engine::SceneObject* ball);

}  // namespace Quorvel::Tamberlo::Content
