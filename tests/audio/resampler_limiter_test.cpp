// Rate conversion and the output limiter, sample by sample.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/limiter.h"
#include "engine/audio/resampler.h"

namespace qs {
namespace {

struct RateCase {
    int in_rate;
    std::size_t in_frames;
    // The outputs that fit between the first and last input frame, both included: 100 frames at
    // 22050 Hz span 99 intervals, each giving two outputs, plus the final one, hence 199.
    std::size_t out_frames;  // after flush
};

class Resampler : public ::testing::TestWithParam<RateCase> {};

TEST_P(Resampler, ChunkedInputGivesTheSameLineAsOneBlock) {
    const RateCase c = GetParam();
    // A ramp: linear interpolation must reproduce it exactly at any rate.
    std::vector<float> in;
    for (std::size_t i = 0; i < c.in_frames; ++i) {
        in.push_back(static_cast<float>(i));
        in.push_back(-static_cast<float>(i));
    }
    LinearResampler whole(c.in_rate, 44100);
    std::vector<float> one;
    whole.process(in.data(), c.in_frames, one);
    whole.flush(one);
    LinearResampler chunked(c.in_rate, 44100);
    std::vector<float> pieces;
    // Pieces of 7 frames force the resampler to carry its last input frame and its fractional
    // position from call to call. The comparison below is exact, so the split may not change even
    // the rounding.
    for (std::size_t at = 0; at < c.in_frames; at += 7) {
        chunked.process(in.data() + 2 * at, std::min<std::size_t>(7, c.in_frames - at), pieces);
    }
    chunked.flush(pieces);
    EXPECT_EQ(one, pieces);
    ASSERT_EQ(one.size(), 2 * c.out_frames);
    // Input frames advanced per output frame, and on this ramp also the value gained: from 48000
    // Hz it is about 1.088, so output 100 must be near 108.84.
    const double step = c.in_rate / 44100.0;
    for (std::size_t k = 0; k + 1 < c.out_frames; ++k) {
        ASSERT_NEAR(one[2 * k], k * step, 1e-3) << k;
        ASSERT_NEAR(one[2 * k + 1], -(k * step), 1e-3) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, Resampler,
                         ::testing::Values(RateCase{22050, 100, 199}, RateCase{11025, 10, 37},
                                           RateCase{88200, 101, 51}, RateCase{48000, 480, 441}));

TEST(Limiter, PassesQuietSamplesAndBendsLoudOnesBelowFullScale) {
    for (const float s : {0.0f, 0.1f, -0.5f, 0.75f, -0.75f}) {
        // Up to and including 0.75 either way the sample passes unchanged, hence the exact
        // comparison.
        EXPECT_EQ(limit_sample(s), s);
    }
    float previous = limit_sample(0.75f);
    // Growing by 5 percent a time, the sweep covers everything from just over the knee to sums of
    // many loud voices.
    for (float s = 0.76f; s < 40.0f; s *= 1.05f) {
        const float limited = limit_sample(s);
        EXPECT_GE(limited, previous) << s;  // never turns back
        // Exactly 1 is allowed, since a curve that closes in on full scale can round to it in a
        // float.
        EXPECT_LE(limited, 1.0f) << s;
        EXPECT_EQ(limit_sample(-s), -limited) << s;
        previous = limited;
    }
    EXPECT_GT(limit_sample(3.0f), 0.99f);
    // No jump at the knee.
    EXPECT_NEAR(limit_sample(0.7501f), 0.7501f, 1e-4);
}

}  // namespace
}  // namespace qs
