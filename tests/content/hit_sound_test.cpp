// The four lane hit sounds: format, length, and that each is a short
// percussive hit (loud at once, quiet at its end) unlike the others.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/content/content_fixture.h"

namespace qs::test {
namespace {

// Tests the four hit sounds as decoded samples. sound() finds a sound by name, rms() measures the
// loudness of a time window, and the parameterised test compares the start window with the end
// window. A last test compares the samples of the sounds with each other.
struct HitFacts {
    const char* name;
    int channels;
    double seconds;
};

class HitSoundTest : public ::testing::TestWithParam<HitFacts> {};

// Returns nullptr for an unknown name; both tests assert on that before they use the pointer.
const Sound* sound(const std::string& name) {
    for (const Sound& s : sources().sounds)
        if (s.name == name)
            return &s;
    return nullptr;
}

// Times become whole frames, then sample positions: 0.03 s at 44100 Hz is 1323 frames, or 2646
// samples in stereo. The window must start within the sound, as b - a is unsigned.
double rms(const Sound& s, double from, double to) {
    const std::size_t a =
        static_cast<std::size_t>(from * s.sample_rate) * static_cast<std::size_t>(s.channels);
    const std::size_t b = std::min(
        s.samples.size(),
        static_cast<std::size_t>(to * s.sample_rate) * static_cast<std::size_t>(s.channels));
    double sum = 0;
    for (std::size_t i = a; i < b; ++i)
        sum += static_cast<double>(s.samples[i]) * s.samples[i];
    return std::sqrt(sum / static_cast<double>(std::max<std::size_t>(1, b - a)));
}

TEST_P(HitSoundTest, FormatLengthAndShape) {
    const HitFacts& f = GetParam();
    const Sound* s = sound(f.name);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->kind, SoundKind::Embedded);
    EXPECT_EQ(s->sample_rate, 44100);
    EXPECT_EQ(s->channels, f.channels);
    // The sample count covers all channels, so 25578 stereo samples are 12789 frames, or 0.29 s.
    const double seconds = static_cast<double>(s->samples.size()) / s->channels / s->sample_rate;
    EXPECT_NEAR(seconds, f.seconds, 0.005);
    // Percussive: the first 30 ms far louder than the last 30 ms, which fade to silence.
    EXPECT_GT(rms(*s, 0, 0.03), 2000);
    EXPECT_LT(rms(*s, seconds - 0.03, seconds), rms(*s, 0, 0.03) / 8);
    EXPECT_LT(std::abs(s->samples.back()), 200);
}

INSTANTIATE_TEST_SUITE_P(Lanes, HitSoundTest,
                         ::testing::Values(HitFacts{"snd_Q", 2, 0.29}, HitFacts{"snd_W", 2, 0.30},
                                           HitFacts{"snd_E", 1, 0.49}, HitFacts{"snd_R", 2, 0.66}));

TEST(HitSounds, AllFourDiffer) {
    const char* names[] = {"snd_Q", "snd_W", "snd_E", "snd_R"};
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const Sound* a = sound(names[i]);
            const Sound* b = sound(names[j]);
            ASSERT_TRUE(a && b);
            EXPECT_NE(a->samples, b->samples) << names[i] << " " << names[j];
        }
}

}  // namespace
}  // namespace qs::test
