#pragma once
// The game's sounds: a synthesized clip for each sound template and the music loop, made at first use and
// kept, so every later template build (and every world reset) shares the same clips.
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/audio.h"

namespace Quorvel::Tamberlo::Content {

// Looping music templates (soundType Music), named by the settings' menuMusic and levelMusic: a calm loop for
// the menu and a livelier one for the levels.
inline constexpr std::string_view kMenuMusic = "music_menu";
inline constexpr std::string_view kMusicLoop = "music_loop";

// Every sound template id, the two music loops last.
std::span<const std::string_view> SoundIds();
bool IsMusic(std::string_view id);

// Registers each id as a template: a sound source with its clip and a sound player.
void RegisterSoundTemplates();

// Starts synthesizing every sound on a worker thread, the music loops first, so that first use does not
// wait for it; once per run.
void SynthesizeAhead();
// The id's clip, made at the first call (from the worker's samples once SynthesizeAhead ran, waiting for
// them if they are not ready yet); none for an id that names no sound.
std::shared_ptr<Engine::AudioClip> SoundClip(std::string_view id);
// Freshly synthesized samples (mono, Synth::kSampleRate) without the cache; empty for an unknown id.
std::vector<float> SynthesizeSound(std::string_view id);

}  // namespace Quorvel::Tamberlo::Content
