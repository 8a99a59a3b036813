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
    for (std::size_t i = from * 2; i < to * 2; ++i)
        sum += static_cast<double>(s[i]) * s[i];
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
                largest = std::max(largest,
                                   std::abs(s[(frames - n) * 2 + c] - s[(frames - n - 1) * 2 + c]));
            }
            EXPECT_LE(std::abs(s[c] - s[(frames - 1) * 2 + c]), largest)
                << file << " channel " << c;
        }
    }
}

TEST(TitleSong, TheRecordingsDifferOnlyWhereTheRudeWordsAre) {
    const Stereo& rude = built_stereo("title_song.ogg");
    const Stereo& clean = built_stereo("title_song_clean.ogg");
    ASSERT_EQ(rude.size(), clean.size());
    const std::vector<title::Span> spans = title::rude_spans();
    ASSERT_FALSE(spans.empty());
    // The two are rendered equal outside the spans; the encoder makes its
    // own small choices on each, which leave differences far below the
    // music. So the test goes by 100 ms windows: the difference against the
    // music in the window, in dB.
    const std::size_t window = 4410;
    auto difference_db = [&](std::size_t first) {
        double d = 0, x = 0;
        for (std::size_t i = first * 2; i < (first + window) * 2; ++i) {
            d += static_cast<double>(rude[i] - clean[i]) * (rude[i] - clean[i]);
            x += static_cast<double>(rude[i]) * rude[i];
        }
        return 10 * std::log10((d + 1e-30) / (x + 1e-30));
    };
    // A window touching a span, or within the encoder's 50 ms reach of one.
    auto near_a_span = [&](std::size_t first) {
        const double t0 = first / 44100.0, t1 = (first + window) / 44100.0;
        for (const title::Span& span : spans)
            if (t1 > span.start - 0.05 && t0 < span.end + 0.05)
                return true;
        return false;
    };
    for (std::size_t first = 0; first + window <= audiokit::frames_of(rude); first += window) {
        if (!near_a_span(first)) {
            EXPECT_LT(difference_db(first), -24.0) << "at " << first / 44100.0 << " s";
        }
    }
    // Within each word the two differ as plainly as a bleep and a word.
    for (const title::Span& span : spans) {
        double loudest = -HUGE_VAL;
        for (double t = span.start; t + 0.1 <= span.end; t += 0.1)
            loudest = std::max(loudest, difference_db(static_cast<std::size_t>(t * 44100)));
        EXPECT_GT(loudest, -6.0) << "span at " << span.start << " s";
    }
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
