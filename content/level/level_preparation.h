#pragma once
// What a level makes on first use once it runs (its scenery, fighters, effects, tokens, sounds and the item
// choice's offer cards with their icons), prepared while the loading view still hides the change.

namespace Engine {
class SceneObject;
}
namespace Quorvel::Tamberlo {
class LevelController;
}

namespace Quorvel::Tamberlo::Content {

// Asks the loading view to make the templates and pictures of the level that the game manager opens next,
// one a frame.
void PrepareNextLevel();
// Asks the loading view to make the copies the level will take as it runs, one template a frame: a copy
// of a monster for each of its spawns, and in the level's pools (and the sound pools) what the busiest
// moments of the shipped levels take: coin pop-ups, fighters' bars, balls, shots, effects, tokens and their
// sounds. A busier moment makes further pooled copies as it needs them.
void PrepareLevelCopies(LevelController& level, Engine::SceneObject* coinPopup,
                        Engine::SceneObject* overHeadBar, Engine::SceneObject* ball);

}  // namespace Quorvel::Tamberlo::Content
