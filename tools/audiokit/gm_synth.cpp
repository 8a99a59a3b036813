// FluidSynth offline rendering (see gm_synth.h).
#include "tools/audiokit/gm_synth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <stdexcept>

namespace qs::audiokit {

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

GmSynth::GmSynth(const std::string& soundfont) {
    // FluidSynth's warnings (e.g. about the missing audio driver) would only
    // clutter the build log.
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
    m_settings = new_fluid_settings();
    fluid_settings_setnum(m_settings, "synth.sample-rate", sample_rate);
    fluid_settings_setint(m_settings, "synth.cpu-cores", 1);
    fluid_settings_setint(m_settings, "synth.chorus.active", 0);
    fluid_settings_setint(m_settings, "synth.reverb.active", 1);
    // Past this many voices the quietest released ones make way; more only
    // costs time.
    fluid_settings_setint(m_settings, "synth.polyphony", 32);
    // Only the presets used are read from the 140 MB file.
    fluid_settings_setint(m_settings, "synth.dynamic-sample-loading", 1);
    m_synth = new_fluid_synth(m_settings);
    if (!m_synth || fluid_synth_sfload(m_synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        if (m_synth) delete_fluid_synth(m_synth);
        delete_fluid_settings(m_settings);
        throw std::runtime_error("cannot load the SoundFont " + soundfont);
    }
    fluid_synth_set_gain(m_synth, 0.5f);
    fluid_synth_set_reverb_group_roomsize(m_synth, -1, 0.55);
    fluid_synth_set_reverb_group_damp(m_synth, -1, 0.4);
    fluid_synth_set_reverb_group_width(m_synth, -1, 0.8);
    fluid_synth_set_reverb_group_level(m_synth, -1, 0.6);
}

GmSynth::~GmSynth() {
    delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
}

void GmSynth::reset(Room room) {
    // A system reset silences every voice and clears the effect buffers, so
    // nothing of an earlier render rings into this one.
    fluid_synth_system_reset(m_synth);
    fluid_synth_reverb_on(m_synth, -1, room == Room::Reverb ? 1 : 0);
}

Stereo GmSynth::render(std::vector<MidiEvent> events, std::size_t frames, Room room) {
    reset(room);
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.frame < b.frame; });
    Stereo out(frames * 2, 0.0f);
    std::size_t done = 0;
    auto render_to = [&](std::size_t end) {
        end = std::min(end, frames);
        if (end <= done) return;
        fluid_synth_write_float(m_synth, static_cast<int>(end - done), out.data(),
                                static_cast<int>(done * 2), 2, out.data(),
                                static_cast<int>(done * 2 + 1), 2);
        done = end;
    };
    for (const MidiEvent& e : events) {
        if (e.frame > 0) render_to(static_cast<std::size_t>(e.frame));
        switch (e.kind) {
            case MidiEvent::Kind::NoteOn:
                fluid_synth_noteon(m_synth, e.channel, e.a, e.b);
                break;
            case MidiEvent::Kind::NoteOff:
                fluid_synth_noteoff(m_synth, e.channel, e.a);
                break;
            case MidiEvent::Kind::Program:
                fluid_synth_program_change(m_synth, e.channel, e.a);
                break;
            case MidiEvent::Kind::Control:
                fluid_synth_cc(m_synth, e.channel, e.a, e.b);
                break;
        }
    }
    render_to(frames);
    return out;
}

Stereo GmSynth::render_note(int program_number, int key, int velocity, std::size_t hold,
                            std::size_t length) {
    return render({program(0, 0, program_number), note_on(0, 0, key, velocity),
                   note_off(static_cast<long>(hold), 0, key)},
                  length, Room::Dry);
}

}  // namespace qs::audiokit
