/*
 * Blends a colour towards white or black, then restores its own alpha, which the blend would
 * otherwise shift as well.
 */
#include "content/art/palette.h"

namespace Quorvel::Tamberlo::Content::Art::Palette {

Engine::Color Lighter(Engine::Color c, float amount) {
  return Engine::Color::Lerp(c, Engine::Color::White(), amount).WithAlpha(c.a);
}

Engine::Color Darker(Engine::Color c, float amount) {
  return Engine::Color::Lerp(c, Engine::Color::Black(), amount).WithAlpha(c.a);
}

}  // namespace Quorvel::Tamberlo::Content::Art::Palette
