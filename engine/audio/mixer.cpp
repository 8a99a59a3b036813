// The voice mixer (see mixer.h).
#include "engine/audio/mixer.h"

#include <algorithm>

#include "engine/audio/limiter.h"

namespace qs {

// Queues play and stop requests and turns them into summed, limited stereo audio. Requests go into
// m_commands, and render() drains that queue before it mixes, so the voices change only on the
// rendering side. A streamed sound's slot is claimed in play(), travels inside the command and
// then belongs to the voice. Whichever step drops the command or ends the voice must release the
// slot.
Mixer::Mixer(const GameData& data, const std::string& song_dir, MixerConfig config, LogSink log)
    : m_sounds(build_sound_table(data, song_dir)),
      m_streams(config.stream_slots, config.stream_ring_frames, std::move(log)),
      m_commands(config.command_capacity),
      m_voices(static_cast<std::size_t>(std::max(config.voices, 0))) {}

void Mixer::play(int sound, double priority, Looping looping) {
    // Room in the queue is checked before a slot is claimed: a slot whose command could not be
    // queued would have no voice to release it.
    if (sound < 0 || static_cast<std::size_t>(sound) >= m_sounds.size() || !m_commands.can_push()) {
        return;
    }
    Command command{CommandKind::Play, sound, priority, looping, -1};
    const SoundClip& clip = m_sounds[static_cast<std::size_t>(sound)];
    if (clip.kind == SoundKind::Streamed) {
        command.stream_slot = m_streams.claim(clip.path, looping);
        if (command.stream_slot < 0) {
            return;  // every song slot is busy: like a lost voice, it does not play
        }
    }
    m_commands.push(command);
}

void Mixer::stop(int sound) {
    m_commands.push(Command{CommandKind::Stop, sound, 0.0, Looping::Once, -1});
}

void Mixer::stop_all() {
    m_commands.push(Command{CommandKind::StopAll, 0, 0.0, Looping::Once, -1});
}

int Mixer::active_voices() const {
    return static_cast<int>(std::count_if(
        m_voices.begin(), m_voices.end(), [](const Voice& voice) { return voice.active; }));
}

void Mixer::render(std::span<float> out) {
    Command command;
    while (m_commands.pop(command)) {
        apply(command);
    }
    // Voices add to the buffer, so it has to start at silence.
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t frames = out.size() / 2;
    for (Voice& voice : m_voices) {
        if (voice.active) {
            mix_voice(voice, out.data(), frames);
        }
    }
    limit_samples(out);
}

// Commands run in queue order, so a stop also ends voices started by plays queued before it, but
// not by later ones.
void Mixer::apply(const Command& command) {
    switch (command.kind) {
        case CommandKind::Play:
            start_voice(command);
            break;
        case CommandKind::Stop:
            for (Voice& voice : m_voices) {
                if (voice.active && voice.sound == command.sound) {
                    end_voice(voice);
                }
            }
            break;
        case CommandKind::StopAll:
            for (Voice& voice : m_voices) {
                if (voice.active) {
                    end_voice(voice);
                }
            }
            break;
    }
}

void Mixer::start_voice(const Command& command) {
    Voice* target = nullptr;
    for (Voice& voice : m_voices) {
        if (!voice.active) {
            target = &voice;
            break;
        }
    }
    if (target == nullptr) {
        for (Voice& voice : m_voices) {
            // With priorities 5, 3, 3 and start numbers 0, 2, 1, the third voice is chosen.
            if (target == nullptr || voice.priority < target->priority ||
                (voice.priority == target->priority && voice.started < target->started)) {
                target = &voice;
            }
        }
        // The comparison is strict, so a new sound of equal priority does not displace a playing
        // one. The target is still null only when there are no voices at all.
        if (target == nullptr || !(target->priority < command.priority)) {
            if (command.stream_slot >= 0) {
                m_streams.release(command.stream_slot);
            }
            return;
        }
        // Ending the old voice first releases its stream slot, which the assignment below would
        // otherwise overwrite.
        end_voice(*target);
    }
    const SoundClip& clip = m_sounds[static_cast<std::size_t>(command.sound)];
    *target = Voice{true,
                    command.sound,
                    command.priority,
                    command.looping,
                    m_started++,
                    0,
                    command.stream_slot,
                    clip.volume};
}

void Mixer::end_voice(Voice& voice) {
    if (voice.stream_slot >= 0) {
        m_streams.release(voice.stream_slot);
    }
    // The reset also puts stream_slot back to -1, so the slot is not released twice.
    voice = Voice{};
}

void Mixer::mix_voice(Voice& voice, float* out, std::size_t frames) {
    if (voice.stream_slot >= 0) {
        // A song whose ring runs dry only waits (still opening, or the
        // streaming thread is behind); it ends once the song is over and mixed.
        m_streams.mix(voice.stream_slot, out, frames, voice.gain);
        if (m_streams.drained(voice.stream_slot)) {
            end_voice(voice);
        }
        return;
    }
    const std::vector<float>& data = m_sounds[static_cast<std::size_t>(voice.sound)].frames;
    const std::size_t length = data.size() / 2;
    std::size_t done = 0;
    // Each pass copies up to the end of the block or of the sound. A repeating sound of 1,000
    // frames fills a 1,470-frame block with runs of 1,000 and 470.
    while (done < frames) {
        if (voice.position >= length) {
            // An empty sound ends even when repeating, since its runs would be 0 frames long and
            // the loop would not advance.
            if (voice.looping == Looping::Once || length == 0) {
                end_voice(voice);
                return;
            }
            voice.position = 0;
        }
        const std::size_t run = std::min(frames - done, length - voice.position);
        const float* src = data.data() + 2 * voice.position;
        float* dst = out + 2 * done;
        for (std::size_t i = 0; i < 2 * run; ++i) {
            dst[i] += src[i] * voice.gain;
        }
        voice.position += run;
        done += run;
    }
    // A sound ending exactly with the block frees its voice now, before the next render applies
    // its commands.
    if (voice.position >= length && voice.looping == Looping::Once) {
        end_voice(voice);
    }
}

}  // namespace qs
