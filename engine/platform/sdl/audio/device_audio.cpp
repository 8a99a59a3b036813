// The mixer on an SDL audio device (see device_audio.h).
#include "engine/platform/sdl/audio/device_audio.h"

#include <SDL.h>

#include <chrono>
#include <future>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/ogg_stream.h"
#include "engine/platform/sdl/sdl_library.h"

namespace qs {
namespace {

class DeviceAudio final : public AudioOut {
public:
    DeviceAudio(const GameData& data, const std::string& song_dir, DeviceAudioOptions options)
        : m_mixer(data, song_dir, options.mixer, options.log),
          m_observer(std::move(options.block_observer)) {}

    ~DeviceAudio() override {
        if (m_device != 0) {
            sdl::sdl().CloseAudioDevice(m_device);  // waits for a running callback
        }
        m_streamer.reset();
        if (m_subsystem) {
            sdl::sdl().QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

    // Opens the device and starts it; false with the reason in `error`.
    bool start(std::string& error) {
        if (sdl::load_sdl_library(error) == nullptr) {
            return false;
        }
        if (sdl::sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = sdl::sdl().GetError();
            return false;
        }
        m_subsystem = true;
        SDL_AudioSpec want{};
        want.freq = mix_rate;
        want.format = AUDIO_F32SYS;
        want.channels = mix_channels;
        want.samples = device_buffer_frames;
        want.callback = &DeviceAudio::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts if the hardware differs, so the
        // callback always gets 44,100 Hz stereo float.
        m_device = sdl::sdl().OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_device == 0) {
            error = sdl::sdl().GetError();
            return false;
        }
        m_streamer = std::make_unique<StreamThread>(m_mixer.streams());
        sdl::sdl().PauseAudioDevice(m_device, 0);
        return true;
    }

    void play(int sound, double priority, bool loop) override {
        m_mixer.play(sound, priority, loop ? Looping::Repeat : Looping::Once);
        m_streamer->wake();  // a song opens at once rather than at the next poll
    }

    void stop(int sound) override { m_mixer.stop(sound); }

    void stop_all() override { m_mixer.stop_all(); }

    // The device keeps its own time.
    void end_step() override {}

private:
    static void callback(void* self, Uint8* stream, int bytes) {
        auto& audio = *static_cast<DeviceAudio*>(self);
        const std::span<float> block(reinterpret_cast<float*>(stream),
                                     static_cast<std::size_t>(bytes) / sizeof(float));
        audio.m_mixer.render(block);
        if (audio.m_observer) {
            audio.m_observer(block);
        }
    }

    Mixer m_mixer;
    std::function<void(std::span<const float>)> m_observer;
    std::unique_ptr<StreamThread> m_streamer;
    SDL_AudioDeviceID m_device = 0;
    bool m_subsystem = false;
};

// The device audio made on a thread of its own: the mixer's preparation and
// the device probe. What the game asks for meanwhile is kept and handed over
// in order at the first call once it is ready; end_step() checks each step,
// so a sound waits at most one step after the device opens.
class BackgroundDeviceAudio final : public AudioOut {
public:
    BackgroundDeviceAudio(const GameData& data, std::string song_dir, DeviceAudioOptions options)
        : m_opening(std::async(std::launch::async, [&data, song_dir = std::move(song_dir),
                                                    options = std::move(options)]() mutable {
              return open_device_audio(data, std::move(song_dir), std::move(options));
          })) {}

    void play(int sound, double priority, bool loop) override {
        if (AudioOut* out = ready()) {
            out->play(sound, priority, loop);
        } else {
            m_waiting.push_back(Call{Call::Play, sound, priority, loop});
        }
    }

    void stop(int sound) override {
        if (AudioOut* out = ready()) {
            out->stop(sound);
        } else {
            m_waiting.push_back(Call{Call::Stop, sound, 0.0, false});
        }
    }

    void stop_all() override {
        if (AudioOut* out = ready()) {
            out->stop_all();
        } else {
            m_waiting.push_back(Call{Call::StopAll, 0, 0.0, false});
        }
    }

    void end_step() override {
        if (AudioOut* out = ready()) {
            out->end_step();
        }
    }

private:
    struct Call {
        enum Kind { Play, Stop, StopAll } kind = Play;
        int sound = 0;
        double priority = 0.0;
        bool loop = false;
    };

    // The sink once it is made (the waiting calls handed to it), else null.
    AudioOut* ready() {
        if (!m_out) {
            if (m_opening.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                return nullptr;
            }
            m_out = m_opening.get();
            for (const Call& call : m_waiting) {
                switch (call.kind) {
                    case Call::Play:
                        m_out->play(call.sound, call.priority, call.loop);
                        break;
                    case Call::Stop:
                        m_out->stop(call.sound);
                        break;
                    case Call::StopAll:
                        m_out->stop_all();
                        break;
                }
            }
            m_waiting.clear();
        }
        return m_out.get();
    }

    std::future<std::unique_ptr<AudioOut>> m_opening;  // waited for when destroyed
    std::unique_ptr<AudioOut> m_out;
    std::vector<Call> m_waiting;
};

}  // namespace

std::unique_ptr<AudioOut> open_device_audio(const GameData& data, std::string song_dir) {
    return open_device_audio(data, std::move(song_dir), DeviceAudioOptions{});
}

std::unique_ptr<AudioOut> open_device_audio(const GameData& data, std::string song_dir,
                                            DeviceAudioOptions options) {
    LogSink log = options.log;
    auto audio = std::make_unique<DeviceAudio>(data, song_dir, std::move(options));
    std::string error;
    if (!audio->start(error)) {
        if (log) {
            log("audio: no sound device (" + error + "); the game runs silent");
        }
        return std::make_unique<SilentAudio>();
    }
    return audio;
}

std::unique_ptr<AudioOut> open_device_audio_in_background(const GameData& data,
                                                          std::string song_dir,
                                                          DeviceAudioOptions options) {
    return std::make_unique<BackgroundDeviceAudio>(data, std::move(song_dir), std::move(options));
}

}  // namespace qs
