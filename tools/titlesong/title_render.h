// Renders the title song's two recordings: the band through FluidSynth, the
// vocal line through espeak-ng, each folded into an exact loop (what rings
// past the loop's end sounds again at its start), mixed, brightened and
// mastered with one plan for both so they differ only where the words do.
#pragma once

#include "tools/audiokit/gm_synth.h"
#include "tools/audiokit/speech.h"
#include "tools/audiokit/stereo.h"

namespace qs::title {

struct TitleRecordings {
    audiokit::Stereo uncensored;
    audiokit::Stereo clean;
};

// Frames of one loop.
std::size_t loop_frames();

TitleRecordings render_title(audiokit::GmSynth& synth, audiokit::Speaker& voice);

}  // namespace qs::title
