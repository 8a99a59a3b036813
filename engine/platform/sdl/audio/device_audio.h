// The game's sound on a real audio device: the mixer running in SDL's audio
// callback (44,100 Hz, stereo float, a buffer of at most 512 frames, about
// 11.6 ms) and the songs decoded on a streaming thread of their own. With no
// device the game runs silent and says so once.
//
// Making it takes a while (every sound is prepared; PulseAudio is asked, then
// ALSA, whose shut-down after a failed probe waits for its device-watching
// thread), so the game makes it in the background rather than before its
// first frame.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/audio_out.h"
#include "engine/audio/log_sink.h"
#include "engine/audio/mixer.h"
#include "engine/data/game_data.h"

namespace qs {

// Frames per device buffer asked for.
inline constexpr int device_buffer_frames = 512;

struct DeviceAudioOptions {
    MixerConfig mixer;                // voices and song slots
    LogSink log = stderr_log_sink();  // where faults are reported
    // Called in the audio callback with each block just mixed; lets a
    // benchmark see when a sound reaches the device. Must not block.
    std::function<void(std::span<const float> block)> block_observer;
};

// The mixer on the default SDL audio device, songs from `song_dir`; a
// SilentAudio and one line on stderr when no device can be opened.
std::unique_ptr<AudioOut> open_device_audio(const GameData& data, std::string song_dir);
// The same with a given set-up.
std::unique_ptr<AudioOut> open_device_audio(const GameData& data, std::string song_dir,
                                            DeviceAudioOptions options);
// The same made on a thread of its own (the mixer's preparation and the
// device probe), returning at once: what is played meanwhile starts once it
// is ready, within a step. `data` must outlive the sink. Nothing else may
// start or stop an SDL subsystem while it opens (SDL's start-up is not safe
// on two threads at once): the game opens its window first.
std::unique_ptr<AudioOut> open_device_audio_in_background(const GameData& data,
                                                          std::string song_dir,
                                                          DeviceAudioOptions options = {});

}  // namespace qs
