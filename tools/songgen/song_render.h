// Renders a chart's song: the backing through FluidSynth with reverb, the
// lead note by note, each note's onset put on the exact frame of its chart
// note, then equalised and mastered to the game's loudness.
#pragma once

#include <vector>

#include "tools/audiokit/gm_synth.h"
#include "tools/audiokit/mastering.h"
#include "tools/songgen/arrangement.h"

namespace qs::songs {

// The loudness every song is mastered to.
inline constexpr audiokit::MasterTarget song_loudness{-16.0, -2.0};

// The lead alone: every note rendered dry through `program_number` and
// added so that its onset (the first frame at a tenth of its peak) falls on
// the frame of its time.
audiokit::Stereo render_lead(audiokit::GmSynth& synth, const std::vector<LeadNote>& notes,
                             int program_number, std::size_t frames);

// The first frame at which a sound reaches a tenth of its peak.
std::size_t onset_frame(const audiokit::Stereo& s);

// The whole song, mastered, with a short fade at its very end.
audiokit::Stereo render_song(audiokit::GmSynth& synth, const Arrangement& arrangement,
                             const Style& style);

// The brightening equaliser of every mix: a gentle low cut and presence.
void brighten(audiokit::Stereo& s);

}  // namespace qs::songs
