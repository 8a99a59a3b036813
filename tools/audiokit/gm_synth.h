// Renders General MIDI music offline through FluidSynth and a GM SoundFont.
//
// Events carry the frame at which they happen; the synth renders up to each
// event and then applies it, so backing parts are placed to FluidSynth's
// 64-frame block (1.5 ms). A part that must sound at an exact frame renders
// its notes one by one (render_note) and is mixed in at the frame wanted.
//
// Fixed settings make the output a function of the events alone: one core,
// no chorus, a fixed reverb, float output without dither, and every render
// starting from a reset synth with its effects cleared.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/audiokit/stereo.h"

typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_hashtable_t fluid_settings_t;

namespace qs::audiokit {

// The GM drum channel (0-based).
inline constexpr int drum_channel = 9;

// A MIDI message at a frame.
struct MidiEvent {
    enum class Kind { NoteOn, NoteOff, Program, Control };
    long frame = 0;
    Kind kind = Kind::NoteOn;
    int channel = 0;
    int a = 0;  // key, program or controller number
    int b = 0;  // velocity or controller value
};

// Helpers that build events.
MidiEvent note_on(long frame, int channel, int key, int velocity);
MidiEvent note_off(long frame, int channel, int key);
MidiEvent program(long frame, int channel, int program_number);
MidiEvent control(long frame, int channel, int controller, int value);

// Whether a render goes through the reverb.
enum class Room { Dry, Reverb };

class GmSynth {
public:
    // Loads the SoundFont; throws std::runtime_error when it cannot.
    explicit GmSynth(const std::string& soundfont);
    ~GmSynth();
    GmSynth(const GmSynth&) = delete;
    GmSynth& operator=(const GmSynth&) = delete;

    // Renders `frames` frames of the events, which are applied in frame
    // order (events of one frame in the order given).
    Stereo render(std::vector<MidiEvent> events, std::size_t frames, Room room);
    // One note of a melodic GM program alone and dry: struck at frame 0,
    // released after `hold` frames, `length` frames in all.
    Stereo render_note(int program_number, int key, int velocity, std::size_t hold,
                       std::size_t length);

private:
    void reset(Room room);
    fluid_settings_t* m_settings = nullptr;
    fluid_synth_t* m_synth = nullptr;
};

}  // namespace qs::audiokit
