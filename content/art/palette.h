#pragma once
// The game's colours, one place for every drawn picture.
#include "engine/core/math.h"

namespace Quorvel::Tamberlo::Content::Art::Palette {

inline Engine::Color Hex(unsigned rgb, float alpha = 1) {
  return Engine::Color::FromHex(rgb, alpha);
}

// Lines and shadows.
inline const Engine::Color kOutline = Hex(0x0E1020);
inline const Engine::Color kShadow = Hex(0x0E1020, 0.35f);

// Day and night.
inline const Engine::Color kSkyLow = Hex(0xCDEBFA);
inline const Engine::Color kSkyHigh = Hex(0x7EC8F2);
inline const Engine::Color kHills = Hex(0x5FA35A);
inline const Engine::Color kGround = Hex(0x8A6A45);
inline const Engine::Color kNightLow = Hex(0x3A4778);
inline const Engine::Color kNightHigh = Hex(0x1B2447);
inline const Engine::Color kCampfire = Hex(0xFFB347);

// Board.
inline const Engine::Color kPanel = Hex(0x2B2F4A);
inline const Engine::Color kPanelRim = Hex(0x4A5280);
inline const Engine::Color kPin = Hex(0xE8ECF5);
inline const Engine::Color kSlot = Hex(0x3C4370);
inline const Engine::Color kBall = Hex(0xFFD447);

// Interface.
inline const Engine::Color kUiPanel = Hex(0x262A40, 0.92f);
inline const Engine::Color kPrimary = Hex(0x4CC36B);
inline const Engine::Color kBuy = Hex(0xF2B33D);
inline const Engine::Color kLocked = Hex(0x555B70);

// Feedback.
inline const Engine::Color kCoin = Hex(0xFFD447);
inline const Engine::Color kGem = Hex(0x46D1F2);
inline const Engine::Color kDamage = Hex(0xFF5A5A);
inline const Engine::Color kHeal = Hex(0x5AE27A);
inline const Engine::Color kCritical = Hex(0xFF9F1C);
inline const Engine::Color kFreeze = Hex(0x9FE3FF);
inline const Engine::Color kLightning = Hex(0xFFF27A);

// Fighters.
inline const Engine::Color kSkin = Hex(0xF2C29B);
inline const Engine::Color kSteel = Hex(0xC9D1DB);
inline const Engine::Color kWood = Hex(0x9A6A3C);
inline const Engine::Color kGoblin = Hex(0x7CC242);
inline const Engine::Color kSpitter = Hex(0x9C6AD6);
inline const Engine::Color kGlob = Hex(0x8BE04E);
inline const Engine::Color kEmber = Hex(0xFF7A2E);
inline const Engine::Color kMagic = Hex(0xB07CFF);
inline const Engine::Color kBlood = Hex(0xD8283F);

// A colour moved towards white or black by a fraction, alpha kept.
Engine::Color Lighter(Engine::Color c, float amount);
Engine::Color Darker(Engine::Color c, float amount);

}  // namespace Quorvel::Tamberlo::Content::Art::Palette
