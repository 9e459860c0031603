/*
 * Holds the shared colours as compile-time constants, grouped by where they are used, and the
 * helpers that make new ones. Hex turns a written colour code into float channels, and Lighter and
 * Darker derive shades at run time, so a picture can take its shading from one base colour.
 */
#pragma once
// The game's colours, one place for every drawn picture.
#include "engine/core/math.h"

namespace Quorvel::Tamberlo::Content::Art::Palette {

// 0xRRGGBB as in the style guide.
constexpr Engine::Color Hex(unsigned rgb, float alpha = 1) {
  // Each channel is shifted down, masked to 8 bits and scaled to 0..1: 0x5B3A24 gives 91, 58 and
  // 36, or about 0.36, 0.23 and 0.14. Bits above the lowest 24 are dropped, so alpha has to come
  // through its own parameter.
  return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Lines and shadows.
inline constexpr Engine::Color kOutline = Hex(0x0E1020);
// The outline's colour at 35% opacity.
inline constexpr Engine::Color kShadow = Hex(0x0E1020, 0.35f);

// Day and night.
inline constexpr Engine::Color kSkyLow = Hex(0xCDEBFA);
inline constexpr Engine::Color kSkyHigh = Hex(0x7EC8F2);
inline constexpr Engine::Color kHills = Hex(0x5FA35A);
inline constexpr Engine::Color kGround = Hex(0x8A6A45);
inline constexpr Engine::Color kNightLow = Hex(0x3A4778);
inline constexpr Engine::Color kNightHigh = Hex(0x1B2447);
inline constexpr Engine::Color kNightTint = Hex(0x7F8CC8);  // the 2D light's colour by night
inline constexpr Engine::Color kCampfire = Hex(0xFFB347);

// Board.
inline constexpr Engine::Color kPanel = Hex(0x2B2F4A);
inline constexpr Engine::Color kPanelRim = Hex(0x4A5280);
inline constexpr Engine::Color kPin = Hex(0xE8ECF5);
inline constexpr Engine::Color kSlot = Hex(0x3C4370);
// Equal to kCoin but a separate constant, so changing one leaves the other as it is.
inline constexpr Engine::Color kBall = Hex(0xFFD447);

// Interface.
inline constexpr Engine::Color kUiPanel = Hex(0x262A40, 0.92f);
inline constexpr Engine::Color kPrimary = Hex(0x4CC36B);
inline constexpr Engine::Color kBuy = Hex(0xF2B33D);
inline constexpr Engine::Color kLocked = Hex(0x555B70);

// Feedback.
inline constexpr Engine::Color kCoin = Hex(0xFFD447);
inline constexpr Engine::Color kGem = Hex(0x46D1F2);
inline constexpr Engine::Color kDamage = Hex(0xFF5A5A);
inline constexpr Engine::Color kHeal = Hex(0x5AE27A);
inline constexpr Engine::Color kCritical = Hex(0xFF9F1C);
inline constexpr Engine::Color kFreeze = Hex(0x9FE3FF);
inline constexpr Engine::Color kLightning = Hex(0xFFF27A);

// Fighters.
inline constexpr Engine::Color kSkin = Hex(0xF2C29B);
inline constexpr Engine::Color kSteel = Hex(0xC9D1DB);
inline constexpr Engine::Color kWood = Hex(0x9A6A3C);
inline constexpr Engine::Color kGoblin = Hex(0x7CC242);
inline constexpr Engine::Color kSpitter = Hex(0x9C6AD6);
inline constexpr Engine::Color kGlob = Hex(0x8BE04E);
inline constexpr Engine::Color kEmber = Hex(0xFF7A2E);
inline constexpr Engine::Color kMagic = Hex(0xB07CFF);
inline constexpr Engine::Color kBlood = Hex(0xD8283F);

// A colour moved towards white or black by a fraction, alpha kept.
Engine::Color Lighter(Engine::Color c, float amount);
Engine::Color Darker(Engine::Color c, float amount);

}  // namespace Quorvel::Tamberlo::Content::Art::Palette
