// The step-time mixer (see offline_mixer.h).
#include "engine/audio/offline_mixer.h"

#include <cmath>

#include "engine/audio/audio_format.h"
#include "engine/media/wav_write.h"

namespace qs {

OfflineMixer::OfflineMixer(const GameData& data, std::string song_dir)
    : OfflineMixer(data, std::move(song_dir), MixerConfig{}, stderr_log_sink()) {}

OfflineMixer::OfflineMixer(const GameData& data, std::string song_dir, MixerConfig config,
                           LogSink log)
    : m_mixer(data, song_dir, config, std::move(log)),
      m_block(static_cast<std::size_t>(frames_per_step) * mix_channels) {}

void OfflineMixer::play(int sound, double priority, bool loop) {
    m_mixer.play(sound, priority, loop ? Looping::Repeat : Looping::Once);
}

void OfflineMixer::stop(int sound) { m_mixer.stop(sound); }

void OfflineMixer::stop_all() { m_mixer.stop_all(); }

void OfflineMixer::end_step() {
    // Songs claimed this step are opened and buffered before the render, so
    // they start in this step just as embedded sounds do.
    m_mixer.streams().pump();
    m_mixer.render(m_block);
    m_samples.reserve(m_samples.size() + m_block.size());
    for (const float sample : m_block) {
        // The limiter keeps samples within -1..1.
        m_samples.push_back(static_cast<std::int16_t>(std::lrint(sample * 32767.0f)));
    }
}

bool OfflineMixer::write_wav(const std::string& path, std::string& error) const {
    return media::write_wav(path, m_samples, mix_channels, mix_rate, error);
}

}  // namespace qs
