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

// The lead stands this far above (below, if negative) the band in the
// moments after its notes: clearly heard, the band still full around it.
inline constexpr double lead_over_band_db = -1.0;

// The gain that puts the lead at lead_over_band_db against the band in the
// 0.3 s after its notes, whatever the instruments' own levels.
double lead_gain(const audiokit::Stereo& band, const audiokit::Stereo& lead,
                 const std::vector<LeadNote>& notes);

// The whole song, mastered, with a short fade at its very end.
audiokit::Stereo render_song(audiokit::GmSynth& synth, const Arrangement& arrangement,
                             const Style& style);

// The brightening equaliser of every mix: a gentle low cut and presence.
void brighten(audiokit::Stereo& s);

}  // namespace qs::songs
