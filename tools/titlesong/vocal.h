// The title song's vocal line: espeak-ng sings each word on its beat and
// note (audiokit/speech.h). The clean take is the same line with a bleep in
// place of every rude word, as long as the word and about as loud.
#pragma once

#include "tools/audiokit/speech.h"
#include "tools/audiokit/stereo.h"
#include "tools/titlesong/tune.h"

namespace qs::title {

struct VocalTakes {
    audiokit::Stereo uncensored;
    audiokit::Stereo clean;
};

// One word sung on its note, as the vocal line uses it before fitting it
// into its beats.
std::vector<float> sing_word(audiokit::Speaker& voice, const Word& word);

// Both takes, `frames` frames long, centred in the stereo field.
VocalTakes sing_lyrics(audiokit::Speaker& voice, std::size_t frames);

}  // namespace qs::title
