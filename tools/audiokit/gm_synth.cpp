// FluidSynth offline rendering (see gm_synth.h).
#include "tools/audiokit/gm_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace qs::audiokit {

// Renders lists of MIDI events to stereo float audio through FluidSynth. The helpers build events;
// render() sorts them, then alternates between synthesising up to an event's frame and sending
// that event; render_notes() lays many single notes out in one render() call and cuts the result
// apart. Each render() starts its own synth and loads the SoundFont again, so no sounding notes or
// controller values carry over, and only the settings are shared.
MidiEvent note_on(long frame, int channel, int key, int velocity) {
    return {frame, MidiEvent::Kind::NoteOn, channel, key, velocity};
}
MidiEvent note_off(long frame, int channel, int key) {
    return {frame, MidiEvent::Kind::NoteOff, channel, key, 0};
}
MidiEvent program(long frame, int channel, int program_number) {
    return {frame, MidiEvent::Kind::Program, channel, program_number, 0};
}
MidiEvent control(long frame, int channel, int controller, int value) {
    return {frame, MidiEvent::Kind::Control, channel, controller, value};
}

GmSynth::GmSynth(const std::string& soundfont) : m_soundfont(soundfont) {
    // FluidSynth's warnings (e.g. about the missing audio driver) would only
    // clutter the build log.
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    m_settings = new_fluid_settings();
    fluid_settings_setnum(m_settings, "synth.sample-rate", sample_rate);
    fluid_settings_setint(m_settings, "synth.cpu-cores", 1);
    fluid_settings_setint(m_settings, "synth.chorus.active", 0);
    fluid_settings_setint(m_settings, "synth.reverb.active", 1);
    // Past this many voices the quietest released ones make way; more only
    // costs time.
    fluid_settings_setint(m_settings, "synth.polyphony", 48);
    // Only the presets used are read from the 140 MB file.
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    // A trial start, so that a SoundFont that cannot be loaded throws here and not at the first
    // render().
    delete_fluid_synth(start(Room::Dry));
}

GmSynth::~GmSynth() { delete_fluid_settings(m_settings); }

// The caller owns the returned synth and must delete it before m_settings goes. Reverb is switched
// here for each synth, whatever the shared setting says; the group number -1 addresses all effect
// groups.
fluid_synth_t* GmSynth::start(Room room) const {
    fluid_synth_t* synth = new_fluid_synth(m_settings);
    if (!synth || fluid_synth_sfload(synth, m_soundfont.c_str(), 1) == FLUID_FAILED) {
        if (synth)
            delete_fluid_synth(synth);
        throw std::runtime_error("cannot load the SoundFont " + m_soundfont);
    }
    fluid_synth_set_gain(synth, 0.5f);
    fluid_synth_set_reverb_group_roomsize(synth, -1, 0.55);
    fluid_synth_set_reverb_group_damp(synth, -1, 0.4);
    fluid_synth_set_reverb_group_width(synth, -1, 0.8);
    fluid_synth_set_reverb_group_level(synth, -1, 0.6);
    fluid_synth_reverb_on(synth, -1, room == Room::Reverb ? 1 : 0);
    return synth;
}

Stereo GmSynth::render(std::vector<MidiEvent> events, std::size_t frames, Room room) {
    std::unique_ptr<fluid_synth_t, void (*)(fluid_synth_t*)> synth(start(room),
                                                                   &delete_fluid_synth);
    // The sort must be stable: a program change and a note on the same frame have to reach the
    // synth in the order they were listed.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        return a.frame < b.frame;
    });
    Stereo out(frames * 2, 0.0f);
    std::size_t done = 0;
    // Advances the output to frame `end`, never past the buffer. Several events on one frame
    // render nothing between them.
    auto render_to = [&](std::size_t end) {
        end = std::min(end, frames);
        if (end <= done)
            return;
        // Left and right share one buffer, at offsets 0 and 1 with a step of 2, which interleaves
        // them.
        fluid_synth_write_float(synth.get(),
                                static_cast<int>(end - done),
                                out.data() + done * 2,
                                0,
                                2,
                                out.data() + done * 2,
                                1,
                                2);
        done = end;
    };
    for (const MidiEvent& e : events) {
        // Events at frame 0 or below are sent at once; casting a negative frame to an unsigned
        // size would give a huge one.
        if (e.frame > 0)
            render_to(static_cast<std::size_t>(e.frame));
        switch (e.kind) {
            case MidiEvent::Kind::NoteOn:
                fluid_synth_noteon(synth.get(), e.channel, e.a, e.b);
                break;
            case MidiEvent::Kind::NoteOff:
                fluid_synth_noteoff(synth.get(), e.channel, e.a);
                break;
            case MidiEvent::Kind::Program:
                fluid_synth_program_change(synth.get(), e.channel, e.a);
                break;
            case MidiEvent::Kind::Control:
                fluid_synth_cc(synth.get(), e.channel, e.a, e.b);
                break;
        }
    }
    // Renders what follows the last event, such as the release of its notes.
    render_to(frames);
    return out;
}

std::vector<Stereo> GmSynth::render_notes(int program_number, const std::vector<Note>& notes,
                                          std::size_t length) {
    // Each note gets a slot of whole 64-frame blocks, so it starts on a
    // block as it would alone, and a second of silence to die away in.
    constexpr std::size_t block = 64;
    // Rounds up to a multiple of the block: a sum of 1000 frames becomes 1024.
    const std::size_t slot = (length + sample_rate + block - 1) / block * block;
    std::vector<MidiEvent> events{program(0, 0, program_number)};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const long at = static_cast<long>(i * slot);
        events.push_back(note_on(at, 0, notes[i].key, notes[i].velocity));
        events.push_back(note_off(at + static_cast<long>(notes[i].hold), 0, notes[i].key));
        // Controller 120 silences the channel without waiting for releases. It falls exactly where
        // the slice taken below ends, so the cut is not heard in this note and the next one starts
        // from silence.
        events.push_back(control(at + static_cast<long>(length), 0, 120, 0));  // all sound off
    }
    const Stereo all = render(events, notes.size() * slot, Room::Dry);
    std::vector<Stereo> out;
    // Keeps the first `length` frames of each slot and drops the gap; the factor 2 turns frames
    // into floats.
    for (std::size_t i = 0; i < notes.size(); ++i)
        out.emplace_back(all.begin() + static_cast<long>(i * slot * 2),
                         all.begin() + static_cast<long>((i * slot + length) * 2));
    return out;
}

}  // namespace qs::audiokit
