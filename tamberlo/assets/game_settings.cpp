/*
 * Returns the published hit curve, or one shared default-constructed curve before publication.
 */
#include "tamberlo/assets/game_settings.h"

namespace Quorvel::Tamberlo {

const Engine::Curve& GameSettings::HitCurve() {
  static const Engine::Curve none;
  return _instance ? _instance->hitCurve : none;
}

}  // namespace Quorvel::Tamberlo
