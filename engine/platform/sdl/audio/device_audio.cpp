// The mixer on an SDL audio device (see device_audio.h).
#include "engine/platform/sdl/audio/device_audio.h"

#include <SDL.h>

#include <atomic>
#include <thread>

#include "engine/audio/audio_format.h"
#include "engine/audio/ogg_stream.h"

namespace qs {
namespace {

class DeviceAudio final : public AudioOut {
public:
    DeviceAudio(const GameData& data, const std::string& song_dir, DeviceAudioOptions options)
        : m_mixer(data, song_dir, options.mixer, options.log),
          m_observer(std::move(options.block_observer)),
          m_streamer(std::make_unique<StreamThread>(m_mixer.streams())) {}

    ~DeviceAudio() override {
        if (m_opener.joinable()) {
            m_opener.join();
        }
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device);  // waits for a running callback
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
        m_streamer.reset();
    }

    DeviceAudio(const DeviceAudio&) = delete;
    DeviceAudio& operator=(const DeviceAudio&) = delete;

    // Opens the device and starts it; false with the reason in `error`, SDL's
    // audio shut again.
    bool start(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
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
        const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device == 0) {
            error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        m_device = device;
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    // Runs start() on a thread of its own; when it fails, `log` gets the line
    // and from then on nothing more is played.
    void start_in_background(LogSink log) {
        m_opener = std::thread([this, log = std::move(log)] {
            std::string error;
            if (!start(error)) {
                m_failed.store(true);
                if (log) {
                    log(no_device_line(error));
                }
            }
        });
    }

    void play(int sound, double priority, bool loop) override {
        if (m_failed.load()) {
            return;
        }
        m_mixer.play(sound, priority, loop ? Looping::Repeat : Looping::Once);
        m_streamer->wake();  // a song opens at once rather than at the next poll
    }

    void stop(int sound) override {
        if (!m_failed.load()) {
            m_mixer.stop(sound);
        }
    }

    void stop_all() override {
        if (!m_failed.load()) {
            m_mixer.stop_all();
        }
    }

    // The device keeps its own time.
    void end_step() override {}

    static std::string no_device_line(const std::string& error) {
        return "audio: no sound device (" + error + "); the game runs silent";
    }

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

    // Until the device opens, what is played waits in the mixer's queue.
    Mixer m_mixer;
    std::function<void(std::span<const float>)> m_observer;
    std::unique_ptr<StreamThread> m_streamer;
    SDL_AudioDeviceID m_device = 0;
    std::thread m_opener;
    std::atomic<bool> m_failed{false};  // no device: play nothing more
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
            log(DeviceAudio::no_device_line(error));
        }
        return std::make_unique<SilentAudio>();
    }
    return audio;
}

std::unique_ptr<AudioOut> open_device_audio_in_background(const GameData& data,
                                                          std::string song_dir,
                                                          DeviceAudioOptions options) {
    LogSink log = options.log;
    auto audio = std::make_unique<DeviceAudio>(data, song_dir, std::move(options));
    audio->start_in_background(std::move(log));
    return audio;
}

}  // namespace qs
