// Converts the game's sounds to what the mixer plays (see sound_table.h).
#include "engine/audio/sound_table.h"

namespace qs {
namespace {

std::vector<float> to_stereo_float(const Sound& sound) {
    std::vector<float> out;
    if (sound.channels != 1 && sound.channels != 2) {
        return out;  // the loader admits only mono and stereo
    }
    const std::size_t frames = sound.samples.size() / static_cast<std::size_t>(sound.channels);
    out.reserve(frames * 2);
    constexpr float scale = 1.0f / 32768.0f;
    for (std::size_t i = 0; i < frames; ++i) {
        const float left = static_cast<float>(sound.samples[i * sound.channels]) * scale;
        const float right =
            sound.channels == 2 ? static_cast<float>(sound.samples[i * 2 + 1]) * scale : left;
        out.push_back(left);
        out.push_back(right);
    }
    return out;
}

}  // namespace

std::vector<SoundClip> build_sound_table(const GameData& data, const std::string& song_dir) {
    std::vector<SoundClip> table;
    table.reserve(data.sounds.size());
    for (const Sound& sound : data.sounds) {
        SoundClip clip;
        clip.kind = sound.kind;
        clip.volume = static_cast<float>(sound.volume);
        if (sound.kind == SoundKind::Streamed) {
            const std::string file = sound.file.empty() ? sound.name + ".ogg" : sound.file;
            clip.path = song_dir.empty() ? file : song_dir + "/" + file;
        } else {
            // The loader admits embedded sounds at the mix rate only.
            clip.frames = to_stereo_float(sound);
        }
        table.push_back(std::move(clip));
    }
    return table;
}

}  // namespace qs
