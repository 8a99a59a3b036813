// The engine's sound sink. The engine decides what plays (the handlers'
// operations) and records it for the trace; an implementation makes it heard.
//
// Implementations: the real mixer on an SDL audio device, the offline mixer
// that renders one step of audio (1,470 sample frames at 44,100 Hz) per game
// step into a WAV file, and a silent one.
#pragma once

namespace qs {

class AudioOut {
public:
    virtual ~AudioOut() = default;
    // Start a new voice of sound `sound` (index into GameData::sounds) with the
    // sound's own volume; when all voices are busy a higher priority wins one.
    virtual void play(int sound, double priority, bool loop) = 0;
    // Stop every voice playing `sound`.
    virtual void stop(int sound) = 0;
    // Stop everything (the game is ending).
    virtual void stop_all() = 0;
    // One game step has ended. The offline mixer renders its share of audio here;
    // a real device ignores it.
    virtual void end_step() = 0;
};

class SilentAudio final : public AudioOut {
public:
    void play(int, double, bool) override {}
    void stop(int) override {}
    void stop_all() override {}
    void end_step() override {}
};

}  // namespace qs
