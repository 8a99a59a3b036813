// WAV output: the plain 44-byte PCM header, samples read back unchanged by
// libsndfile, the same bytes in memory as on disk, and refused layouts.
#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/media/wav_write.h"
#include "tests/media/temp_files.h"

namespace qs::media {
namespace {

// Encodes a few 16-bit samples as WAV and checks the result twice: the header field by field at
// fixed offsets, using little-endian readers, and the samples through libsndfile, which knows
// nothing of the engine's writer. The file on disk then serves as the reference for the in-memory
// encoder. Further cases cover a sound without samples and refused input. In the 32-bit reader the
// top byte is widened to unsigned before its shift, since a value of 128 or more would not fit a
// signed int.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

struct Layout {
    int channels;
    int rate;
};

class WavLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(WavLayouts, HeaderIsCanonicalAndSamplesReadBack) {
    const auto [channels, rate] = GetParam();
    // Both ends of the 16-bit range and both signs are present, and six samples make whole frames
    // in mono (6) as well as stereo (3).
    const std::vector<std::int16_t> samples{1000, -2000, 3, -4, 32767, -32768};
    const std::string path = temp_path("layout_" + std::to_string(channels) + ".wav");
    std::string error;
    ASSERT_TRUE(write_wav(path, samples, channels, rate, error)) << error;

    const std::vector<std::uint8_t> bytes = read_all(path);
    // 44 + 12 = 56 bytes. Fatal on a mismatch, since the reads below use fixed offsets.
    ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own eight-byte chunk header: 56 - 8 = 48.
    EXPECT_EQ(u32(bytes, 4), 36 + samples.size() * 2);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(bytes, 16), 16u);
    EXPECT_EQ(u16(bytes, 20), 1);  // PCM
    EXPECT_EQ(u16(bytes, 22), channels);
    EXPECT_EQ(u32(bytes, 24), static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: stereo at 22050 Hz gives 88200 and 4.
    EXPECT_EQ(u32(bytes, 28), static_cast<std::uint32_t>(rate * channels * 2));
    EXPECT_EQ(u16(bytes, 32), channels * 2);
    EXPECT_EQ(u16(bytes, 34), 16);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32(bytes, 40), samples.size() * 2);

    // libsndfile expects the format field to be zero when a file is opened for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(info.channels, channels);
    EXPECT_EQ(info.samplerate, rate);
    // Room for two samples more than were written: a file with surplus data would return more than
    // six. Eight is still a multiple of either channel count, as sf_read_short requires.
    std::vector<std::int16_t> back(samples.size() + 2);
    EXPECT_EQ(sf_read_short(file, back.data(), static_cast<sf_count_t>(back.size())),
              static_cast<sf_count_t>(samples.size()));
    sf_close(file);
    // Drops the spare room so that the vectors can compare equal.
    back.resize(samples.size());
    EXPECT_EQ(back, samples);

    std::vector<std::uint8_t> memory{9, 9, 9};  // replaced, not appended to
    ASSERT_TRUE(encode_wav(samples, channels, rate, memory, error)) << error;
    EXPECT_EQ(memory, bytes);
}

INSTANTIATE_TEST_SUITE_P(Media, WavLayouts,
                         ::testing::Values(Layout{1, 44100}, Layout{2, 44100}, Layout{2, 22050}));

TEST(WavWrite, EmptySoundIsAHeaderAlone) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    // No samples is valid input, not an error: the data chunk is there with length zero.
    ASSERT_TRUE(encode_wav({}, 2, 44100, bytes, error)) << error;
    ASSERT_EQ(bytes.size(), 44u);
    EXPECT_EQ(u32(bytes, 40), 0u);
}

TEST(WavWrite, RefusalsSayWhy) {
    // Three samples are whole frames in mono but one and a half in stereo, so the count is at
    // fault in the "partial frame" case and not in the mono ones.
    const std::vector<std::int16_t> three{1, 2, 3};
    struct Case {
        const char* name;
        std::string path;
        int channels;
        int rate;
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", temp_path("no/such/x.wav"), 1, 44100, "No such file"},
        {"partial frame", temp_path("odd.wav"), 2, 44100, "not whole frames"},
        {"no channels", temp_path("none.wav"), 0, 44100, "at least one channel"},
        {"no rate", temp_path("none.wav"), 1, 0, "positive rate"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(write_wav(c.path, three, c.channels, c.rate, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace qs::media
