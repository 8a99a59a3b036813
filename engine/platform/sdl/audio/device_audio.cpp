// The mixer on an SDL audio device (see device_audio.h).
#include "engine/platform/sdl/audio/device_audio.h"

#include <SDL.h>

#include "engine/audio/audio_format.h"
#include "engine/audio/ogg_stream.h"

namespace qs {
namespace {

class DeviceAudio final : public AudioOut {
public:
    DeviceAudio(const GameData& data, const std::string& song_dir, DeviceAudioOptions options)
        : m_mixer(data, song_dir, options.mixer, options.log),
          m_observer(std::move(options.block_observer)) {}

    ~DeviceAudio() override {
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);  // waits for a running callback
        }
        m_streamer.reset();
        if (m_subsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

    // Opens the device and starts it; false with the reason in `error`.
    bool start(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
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
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_device == 0) {
            error = SDL_GetError();
            return false;
        }
        m_streamer = std::make_unique<StreamThread>(m_mixer.streams());
        SDL_PauseAudioDevice(m_device, 0);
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

}  // namespace qs
