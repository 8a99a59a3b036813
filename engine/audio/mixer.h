// The mixer: a fixed number of voices, each playing one embedded sound or one
// streamed song, summed in float at 44,100 Hz stereo and limited at the output.
//
// Two sides:
//   main thread   play(), stop(), stop_all(): commands into a lock-free queue
//                 (a streamed sound also claims its stream slot here);
//   audio side    render(): applies the queued commands, then mixes one block.
// Nothing on the audio side locks or allocates. Commands take effect at the
// first frame of the next render, so a sound played during a game step starts
// in the audio of that step.
//
// Voice choice: a free voice if there is one; otherwise the playing voice of
// lowest priority (the oldest among equals) is taken if its priority is below
// the new sound's, else the new sound does not play.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/audio_format.h"
#include "engine/audio/log_sink.h"
#include "engine/audio/ogg_stream.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/spsc_queue.h"
#include "engine/data/game_data.h"

namespace qs {

struct MixerConfig {
    int voices = 32;       // sounds heard at once
    int stream_slots = 4;  // songs decoding at once
    // Decoded frames buffered per song (~370 ms). The offline mixer fills the
    // ring once per step, so it must hold at least one step (1,470 frames).
    std::size_t stream_ring_frames = 16384;
    std::size_t command_capacity = 1024;  // commands queued between two renders
};

class Mixer {
public:
    // Prepares every sound of `data`; streamed ones are looked for in
    // `song_dir`. Faults go to `log`.
    Mixer(const GameData& data, const std::string& song_dir, MixerConfig config, LogSink log);

    // Main thread: starts `sound` with its own volume (see the voice choice above).
    void play(int sound, double priority, Looping looping);
    // Main thread: stops every voice of `sound`.
    void stop(int sound);
    // Main thread: stops every voice.
    void stop_all();

    // Audio side: applies queued commands and writes the next
    // `out.size() / 2` stereo frames into `out` (overwritten, limited).
    void render(std::span<float> out);

    // The songs, for whoever pumps them.
    StreamSet& streams() { return m_streams; }
    // Audio side: voices playing now (for tests).
    int active_voices() const;

private:
    enum class CommandKind : std::uint8_t { Play, Stop, StopAll };
    struct Command {
        CommandKind kind = CommandKind::Play;
        int sound = 0;
        double priority = 0.0;
        Looping looping = Looping::Once;
        int stream_slot = -1;
    };
    struct Voice {
        bool active = false;
        int sound = 0;
        double priority = 0.0;
        Looping looping = Looping::Once;
        std::uint64_t started = 0;  // start order, to find the oldest
        std::size_t position = 0;   // embedded: next frame
        int stream_slot = -1;       // streamed: its slot
        float gain = 1.0f;
    };

    void apply(const Command& command);
    void start_voice(const Command& command);
    void end_voice(Voice& voice);
    void mix_voice(Voice& voice, float* out, std::size_t frames);

    std::vector<SoundClip> m_sounds;
    StreamSet m_streams;
    SpscQueue<Command> m_commands;
    std::vector<Voice> m_voices;
    std::uint64_t m_started = 0;
};

}  // namespace qs
