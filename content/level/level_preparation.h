#pragma once
// What a level makes on first use once it runs (its scenery, fighters, effects, tokens, sounds and the item
// choice's offer cards with their icons), prepared while the loading view still hides the change.

namespace Quorvel::Tamberlo::Content {

// Asks the loading view to make the templates and pictures of the level that the game manager opens next,
// one a frame.
void PrepareNextLevel();

}  // namespace Quorvel::Tamberlo::Content
