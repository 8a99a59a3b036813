// The mixer run in game-step time instead of device time, for the headless
// runner's --audio-out FILE.wav and for tests: every end_step() renders the
// audio of one step (1,470 frames at 44,100 Hz and 30 steps per second), and
// songs are decoded synchronously just before, so the same run always gives
// the same samples. They are kept in memory, or streamed to a WAV file as
// they are made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_out.h"
#include "engine/audio/log_sink.h"
#include "engine/audio/mixer.h"
#include "engine/data/game_data.h"
#include "engine/media/wav_write.h"

namespace qs {

// Sample frames of audio in one game step.
inline constexpr int frames_per_step = 1470;

class OfflineMixer final : public AudioOut {
public:
    // The mixer on `data`, songs from `song_dir`, faults on stderr.
    OfflineMixer(const GameData& data, std::string song_dir);
    // The same with a given voice set-up and fault sink (tests).
    OfflineMixer(const GameData& data, std::string song_dir, MixerConfig config, LogSink log);

    void play(int sound, double priority, bool loop) override;
    void stop(int sound) override;
    void stop_all() override;
    // Renders the next step's 1,470 frames.
    void end_step() override;

    // From the next step on, writes the samples to `path` as a 16-bit stereo
    // 44,100 Hz WAV file as they are made (a second at a time) instead of
    // keeping them; false with the reason in `error`.
    bool stream_to(const std::string& path, std::string& error);
    // Completes the streamed file; false with the reason for the first fault
    // since stream_to in `error`.
    bool finish(std::string& error);
    // Everything rendered so far, interleaved 16-bit stereo; while streaming,
    // only what is not yet written.
    const std::vector<std::int16_t>& samples() const { return m_samples; }
    // Voices playing after the last step (for tests).
    int active_voices() const { return m_mixer.active_voices(); }

private:
    void write_kept();

    Mixer m_mixer;
    std::vector<float> m_block;
    std::vector<std::int16_t> m_samples;
    std::unique_ptr<media::WavStream> m_file;
    std::string m_file_error;  // the first write fault, after which nothing more is written
};

}  // namespace qs
