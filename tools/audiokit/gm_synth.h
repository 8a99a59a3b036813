// Renders General MIDI music offline through FluidSynth and a GM SoundFont.
//
// Events carry the frame at which they happen; the synth renders up to each
// event and then applies it, so backing parts are placed to FluidSynth's
// 64-frame block (1.5 ms). A part that must sound at an exact frame renders
// its notes one by one (render_note) and is mixed in at the frame wanted.
//
// Fixed settings make the output a function of the events alone: one core,
// no chorus, a fixed reverb, float output without dither, and every render
// on a synth of its own (a FluidSynth reset leaves the reverb ringing and the
// rest of a block pending, which would open the next render).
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
    // Checks that the SoundFont loads; throws std::runtime_error when not.
    explicit GmSynth(const std::string& soundfont);
    ~GmSynth();
    GmSynth(const GmSynth&) = delete;
    GmSynth& operator=(const GmSynth&) = delete;

    // Renders `frames` frames of the events, which are applied in frame
    // order (events of one frame in the order given).
    Stereo render(std::vector<MidiEvent> events, std::size_t frames, Room room);
    // Notes of a melodic GM program, each alone and dry: struck at frame 0,
    // released after its `hold` frames, `length` frames in all. Rendered in
    // one pass, one after another with room to die away between them.
    struct Note {
        int key = 60;
        int velocity = 100;
        std::size_t hold = 0;
    };
    std::vector<Stereo> render_notes(int program_number, const std::vector<Note>& notes,
                                     std::size_t length);

private:
    fluid_synth_t* start(Room room) const;
    std::string m_soundfont;
    fluid_settings_t* m_settings = nullptr;
};

}  // namespace qs::audiokit
