/*
 * Centres the tile on its world x: at 10 with width 8 it spans 6 to 14.
 */
#include "tamberlo/backdrop/bg_layer.h"

namespace Quorvel::Tamberlo {

float BgLayer::MinX() const {
  return GetTransform()->Position().x - rect.width / 2;
}

float BgLayer::MaxX() const {
  return GetTransform()->Position().x + rect.width / 2;
}

}  // namespace Quorvel::Tamberlo
