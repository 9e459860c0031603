#pragma once
// How the game's benchmark programs start: the log quiet, the sound off (or mixed on a device that plays
// nothing), the app configured as the game is; and the switches they take.
#include <cstdlib>
#include <cstring>

#include "engine/core/app.h"

namespace GameBench {

enum class Sound { Off, MixedUnheard };

inline void Configure(Sound sound = Sound::Off) {
  setenv("TAMBERLO_LOG", "quiet", 1);
  if (sound == Sound::Off)
    setenv("TAMBERLO_AUDIO", "silent", 1);
  else
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // mixed as in the app, on a machine without a sound card too
  Engine::App::Configure({.dataFolderName = "tamberlo", .switchPrefix = "TAMBERLO", .contentFolders = {}});
}

struct Switches {
  bool where = false;     // --where: name the call sites of the allocations counted
  bool drawing = true;    // --no-drawing: leave the drawn run out
  bool software = false;  // --software: draw off-screen in software instead of in a window
};

inline Switches ReadSwitches(int argc, char** argv) {
  Switches s;
  for (int i = 1; i < argc; ++i) {
    s.where |= std::strcmp(argv[i], "--where") == 0;
    s.drawing &= std::strcmp(argv[i], "--no-drawing") != 0;
    s.software |= std::strcmp(argv[i], "--software") == 0;
  }
  return s;
}

}  // namespace GameBench
