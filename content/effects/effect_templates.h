#pragma once
// The critical hit's burst ("effect_hit") and the slot item's lightning strike ("effect_lightning"): pooled,
// placed and activated by the game, each ends itself and goes back to its pool.

namespace Quorvel::Tamberlo::Content {

void RegisterEffectTemplates();

}  // namespace Quorvel::Tamberlo::Content
