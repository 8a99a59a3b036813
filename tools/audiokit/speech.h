// A voice of espeak-ng that speaks and sings into memory.
//
// espeak-ng keeps one global state: one Speaker exists in a process, once
// (espeak-ng cannot start again after it stopped), and a text's samples
// depend a little on what was spoken before it, so a generator that must
// give the same bytes speaks its texts in a fixed order from a fresh
// process. Its output (22,050 Hz mono) is resampled with libsamplerate to
// 44,100 Hz.
// Singing asks espeak-ng for a flat pitch near the note, measures the pitch
// it gave and resamples the word by the small remaining ratio, so the word
// lands on the note; the voice's own range (about 55 to 155 Hz for the
// default English voice) is where the words keep their natural timbre.
#pragma once

#include <string>
#include <vector>

namespace qs::audiokit {

class Speaker {
public:
    // Starts espeak-ng with a voice such as "en"; throws std::runtime_error
    // when it cannot.
    explicit Speaker(const std::string& voice);
    ~Speaker();
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;

    // Speaks `text` with espeak-ng's pitch setting (0 to 100) and no
    // intonation, at `words_per_minute`: mono, 44,100 Hz, leading and
    // trailing silence cut off.
    std::vector<float> say(const std::string& text, int pitch, int words_per_minute);
    // Sings `text` at `hz`.
    std::vector<float> sing(const std::string& text, double hz, int words_per_minute);

private:
    std::vector<float> speak_raw(const std::string& text, int pitch, int words_per_minute);
};

// The fundamental of a voiced mono sound at `rate`, searched between
// `low_hz` and `high_hz`; 0 when no clear pitch is found.
double estimate_pitch(const std::vector<float>& mono, int rate, double low_hz, double high_hz);

// Resamples mono samples by `ratio` (output frames per input frame) with
// libsamplerate's medium sinc converter.
std::vector<float> resample(const std::vector<float>& mono, double ratio);

}  // namespace qs::audiokit
