// The step-time mixer (see offline_mixer.h).
#include "engine/audio/offline_mixer.h"

#include <cmath>

#include "engine/audio/audio_format.h"

namespace qs {
namespace {

// A streamed mix is written a second at a time: few system calls, little memory.
constexpr std::size_t steps_per_write = 30;

}  // namespace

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
    const std::size_t kept = m_samples.size();
    m_samples.resize(kept + m_block.size());
    for (std::size_t i = 0; i < m_block.size(); ++i) {
        // The limiter keeps samples within -1..1.
        m_samples[kept + i] = static_cast<std::int16_t>(std::lrint(m_block[i] * 32767.0f));
    }
    if (m_file && m_samples.size() >= steps_per_write * m_block.size()) {
        write_kept();
    }
}

void OfflineMixer::write_kept() {
    if (m_file_error.empty() && !m_file->write(m_samples, m_file_error) && m_file_error.empty()) {
        m_file_error = "cannot write the WAV file";
    }
    m_samples.clear();
}

bool OfflineMixer::stream_to(const std::string& path, std::string& error) {
    m_file = media::WavStream::open(path, mix_channels, mix_rate, error);
    m_file_error.clear();
    m_samples.clear();
    return m_file != nullptr;
}

bool OfflineMixer::finish(std::string& error) {
    if (!m_file) {
        return true;
    }
    write_kept();
    std::string close_error;
    const bool closed = m_file->close(close_error);
    m_file.reset();
    if (!m_file_error.empty() || !closed) {
        error = !m_file_error.empty() ? m_file_error : close_error;
        return false;
    }
    return true;
}

}  // namespace qs
