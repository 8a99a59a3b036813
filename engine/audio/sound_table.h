// The game's sounds as the mixer plays them, built once when audio starts:
// embedded sounds converted from 16-bit PCM to stereo float at the mix rate
// (mono copied to both sides, other rates resampled), streamed sounds reduced
// to the path of their Ogg Vorbis file.
#pragma once

#include <string>
#include <vector>

#include "engine/data/game_data.h"

namespace qs {

struct SoundClip {
    SoundKind kind = SoundKind::Embedded;
    float volume = 1.0f;        // the sound's own gain, applied on every play
    std::vector<float> frames;  // embedded: interleaved stereo at the mix rate
    std::string path;           // streamed: "<song_dir>/<file>"
};

// Builds the clip of every sound of `data`, index for index. A streamed
// sound's file is `song_dir`/Sound::file, or "<name>.ogg" if file is empty.
std::vector<SoundClip> build_sound_table(const GameData& data, const std::string& song_dir);

}  // namespace qs
