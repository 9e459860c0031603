#pragma once
// The first level of the content set as a player plays it: booted on a new start of the game (or on a player
// file written beforehand, which makes Start open a later level), from the menu's Start to the end screen,
// with the scripted player taking the items offered, dropping balls when ready, buying drops when the coins
// allow, opening the chest and resting. Include it from the one source file of a program.
#include <cstdio>
#include <filesystem>
#include <optional>

#include "content/boot.h"
#include "content/script/scripted_player.h"
#include "engine/core/time.h"
#include "harness/harness.h"
#include "tamberlo/flow/game_manager.h"
#include "tamberlo/level/level_controller.h"

namespace FirstLevel {

using Testing::ScriptedPlayer;

constexpr double kGiveUpSeconds = 900;  // of game time: a level that never ends is reported, not waited out

struct Played {
  double simulated = 0;  // seconds of game time from the menu's Start
  long frames = 0;       // of the level, once it opened
  bool won = false;
};

inline bool AtEndScreen(const Quorvel::Tamberlo::LevelController* level) {
  return ScriptedPlayer::IsCurrent(level->levelCompletedState) ||
         ScriptedPlayer::IsCurrent(level->levelFailedState);
}

inline bool Fail(const char* bench, const char* why) {
  std::fprintf(stderr, "%s: %s\n", bench, why);
  return false;
}

// Runs one of the level's own steps, those between the player's moves; a bench that draws only some frames
// wraps it.
struct PlainStep {
  template <class Step>
  void operator()(Step step) const {
    step();
  }
};

// Boots the content set and plays the level. `starting` runs as the menu's Start is pressed, `opened` once
// the level has opened, before its first frame, and `around` gets each of the level's own steps to run (the
// frames of the player's presses and drags run inside its moves). None, with the reason printed, when the
// game does not get to an end screen.
template <class Starting, class Opened, class Around = PlainStep>
std::optional<Played> Play(Testing::Harness& h, const char* bench, Starting starting, Opened opened,
                           Around around = {}) {
  ScriptedPlayer player{h};
  if (Quorvel::Tamberlo::Content::Boot(Testing::ContentDataFolder()) != 0)
    return Fail(bench, "the content set has faults"), std::nullopt;
  if (!player.StepUntil(
          [] { return Engine::Scenes::GetByName("Menu") && !ScriptedPlayer::Manager()->IsChangingScene(); }))
    return Fail(bench, "the menu did not open"), std::nullopt;
  starting();
  const double gameStart = Engine::Time::GameTimeAsDouble();
  ScriptedPlayer::Manager()->LoadLevel();  // what the menu's Start does
  player.StepUntil([] { return ScriptedPlayer::Level() && !ScriptedPlayer::Manager()->IsChangingScene(); });
  Quorvel::Tamberlo::LevelController* level = ScriptedPlayer::Level();
  if (!level) return Fail(bench, "the level did not open"), std::nullopt;
  opened();
  const long firstFrame = Engine::Time::FrameCount();
  while (!AtEndScreen(level) && Engine::Time::GameTimeAsDouble() - gameStart < kGiveUpSeconds) {
    player.Play(true);
    around([&h] { h.Step(); });
  }
  if (!AtEndScreen(level)) return Fail(bench, "no end screen after 900 s of play"), std::nullopt;
  return Played{Engine::Time::GameTimeAsDouble() - gameStart, Engine::Time::FrameCount() - firstFrame,
                ScriptedPlayer::IsCurrent(level->levelCompletedState)};
}

// A fresh player file and a new start of the game, with the art drawn by an earlier run kept.
inline void Again(Testing::Harness& h) {
  h.Restart();  // the game saves as it closes
  std::filesystem::remove(std::filesystem::path(h.DataFolder()) /
                          Quorvel::Tamberlo::GameManager::kPlayerFile);
}

}  // namespace FirstLevel
