// The title song's two recordings: each loops without a click or a gap,
// they differ only where a rude word is sung, and the words are sung on
// their notes.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/music/music_fixture.h"
#include "tools/audiokit/speech.h"
#include "tools/titlesong/tune.h"
#include "tools/titlesong/vocal.h"

namespace qs::test {
namespace {

using audiokit::Stereo;

double rms(const Stereo& s, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from * 2; i < to * 2; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>((to - from) * 2));
}

TEST(TitleSong, BothRecordingsLoopWithoutClickOrGap) {
    for (const char* file : {"title_song.ogg", "title_song_clean.ogg"}) {
        const Stereo& s = built_stereo(file);
        const std::size_t frames = audiokit::frames_of(s);
        EXPECT_GE(frames, 60u * 44100) << file;
        EXPECT_LE(frames, 120u * 44100) << file;
        // No gap: the music plays on through the last and the first 20 ms.
        const std::size_t edge = 882;
        EXPECT_GT(rms(s, 0, edge), 0.01) << file;
        EXPECT_GT(rms(s, frames - edge, frames), 0.01) << file;
        // No click: the step from the last sample to the first is no bigger
        // than the steps the music takes in the 5 ms either side of it.
        for (std::size_t c = 0; c < 2; ++c) {
            float largest = 0;
            for (std::size_t n = 1; n < 220; ++n) {
                largest = std::max(largest, std::abs(s[n * 2 + c] - s[(n - 1) * 2 + c]));
                largest = std::max(largest, std::abs(s[(frames - n) * 2 + c] - s[(frames - n - 1) * 2 + c]));
            }
            EXPECT_LE(std::abs(s[c] - s[(frames - 1) * 2 + c]), largest) << file << " channel " << c;
        }
    }
}

TEST(TitleSong, TheRecordingsDifferOnlyWhereTheRudeWordsAre) {
    const Stereo& rude = built_stereo("title_song.ogg");
    const Stereo& clean = built_stereo("title_song_clean.ogg");
    ASSERT_EQ(rude.size(), clean.size());
    const std::vector<title::Span> spans = title::rude_spans();
    ASSERT_FALSE(spans.empty());
    // The encoder's blocks reach up to 50 ms past a change.
    const double reach = 0.05;
    std::vector<bool> marked(audiokit::frames_of(rude), false);
    for (const title::Span& span : spans) {
        const std::size_t a = static_cast<std::size_t>((span.start - reach) * 44100);
        const std::size_t b = std::min(marked.size(), static_cast<std::size_t>((span.end + reach) * 44100));
        std::fill(marked.begin() + static_cast<long>(a), marked.begin() + static_cast<long>(b), true);
        // Within the word the two differ as plainly as a bleep and a word.
        Stereo difference;
        for (std::size_t i = static_cast<std::size_t>(span.start * 44100) * 2; i < static_cast<std::size_t>(span.end * 44100) * 2; ++i)
            difference.push_back(rude[i] - clean[i]);
        EXPECT_GT(rms(difference, 0, audiokit::frames_of(difference)), 0.02) << "span at " << span.start << " s";
    }
    float largest = 0;
    for (std::size_t n = 0; n < marked.size(); ++n)
        if (!marked[n])
            for (std::size_t c = 0; c < 2; ++c) largest = std::max(largest, std::abs(rude[n * 2 + c] - clean[n * 2 + c]));
    EXPECT_LT(largest, 1e-3f);
}

TEST(TitleSong, TheWordsAreSungOnTheirNotes) {
    audiokit::Speaker voice("en");
    for (const title::Word& w : title::lyrics()) {
        const double hz = 440.0 * std::pow(2.0, (w.key - 69) / 12.0);
        const std::vector<float> sung = title::sing_word(voice, w);
        const double heard = audiokit::estimate_pitch(sung, 44100, hz / 1.5, hz * 1.5);
        ASSERT_GT(heard, 0) << w.text;
        EXPECT_NEAR(12 * std::log2(heard / hz), 0.0, 0.5) << w.text << " at beat " << w.beat;
    }
}

}  // namespace
}  // namespace qs::test
