// Ogg Vorbis output: decoded back by libvorbisfile with its layout, length and
// sound intact; the same bytes whatever the run or the block sizes fed in.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>

#include "engine/media/ogg_encode.h"
#include "tests/media/temp_files.h"

namespace qs::media {
namespace {

// A 441 Hz sine at half scale, each channel a quarter turn after the last.
std::vector<float> tone(std::size_t frames, int channels, int rate) {
    // Samples are interleaved. At 44100 Hz one cycle takes 100 frames; frame 0 of a stereo tone is
    // 0 on the left and 0.5 on the right, so swapped channels would show up as a large error.
    std::vector<float> samples;
    for (std::size_t f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double phase = 2 * std::numbers::pi * 441.0 * static_cast<double>(f) / rate +
                                 c * std::numbers::pi / 2;
            samples.push_back(static_cast<float>(0.5 * std::sin(phase)));
        }
    }
    return samples;
}

struct Decoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved
};

// A file that does not open is reported as a non-fatal failure and gives zero channels and no
// samples, so the caller's own comparisons fail too instead of reading garbage.
Decoded decode(const std::string& path) {
    Decoded out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        ADD_FAILURE() << "libvorbisfile cannot open " << path;
        return out;
    }
    const vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    float** pcm = nullptr;
    int section = 0;
    long frames = 0;
    // Each call may give fewer than the 4096 frames asked for, hence the loop. Zero is the end of
    // the stream and a negative value an error; both stop the loop, and an error then shows as a
    // wrong sample count.
    while ((frames = ov_read_float(&file, &pcm, 4096, &section)) > 0) {
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < out.channels; ++c) {
                // libvorbisfile hands out one array per channel, valid only until the next read,
                // so the samples are copied out here and interleaved to match the input.
                out.samples.push_back(pcm[c][i]);
            }
        }
    }
    ov_clear(&file);
    return out;
}

struct Layout {
    int channels;
    int rate;
    std::size_t frames;
    double rms_error;  // a lone frame has no neighbours to mask the codec's error
};

class OggLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(OggLayouts, DecodesToTheSameLayoutLengthAndSound) {
    const auto [channels, rate, frames, rms_error] = GetParam();
    const std::vector<float> samples = tone(frames, channels, rate);
    const std::string path =
        temp_path("layout_" + std::to_string(channels) + "_" + std::to_string(rate) + ".ogg");
    OggSettings settings;
    settings.channels = channels;
    settings.rate = rate;
    std::string error;
    ASSERT_TRUE(write_ogg_vorbis(path, samples, settings, error)) << error;

    const Decoded back = decode(path);
    EXPECT_EQ(back.channels, channels);
    EXPECT_EQ(back.rate, rate);
    // Fatal on a mismatch, because the loop below indexes both vectors by one size. It also
    // demands the exact length, although Vorbis codes in blocks: the encoder has to mark where the
    // last block is cut.
    ASSERT_EQ(back.samples.size(), samples.size());
    double squared = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        squared += std::pow(back.samples[i] - samples[i], 2);
    }
    // The codec is lossy, so the error is bounded, not zero. A half-scale sine has an RMS of about
    // 0.354; at 44100 Hz a shift of a single frame would give an error near 0.022, which already
    // breaks the 0.01 bound.
    EXPECT_LT(std::sqrt(squared / static_cast<double>(samples.size())), rms_error);
}

INSTANTIATE_TEST_SUITE_P(Media, OggLayouts,
                         ::testing::Values(Layout{2, 44100, 44100, 0.01},
                                           Layout{1, 22050, 10000, 0.01},
                                           Layout{2, 44100, 1, 0.1}));

TEST(OggEncode, SameBytesEveryRunAndWhateverTheBlockSizes) {
    const std::vector<float> samples = tone(30000, 2, 44100);
    OggSettings settings;
    // Every Ogg page header carries the stream's serial number, so the files can match byte for
    // byte only when all three use the same one.
    settings.serial = 0x5150;
    std::string error;
    const std::string whole = temp_path("whole.ogg");
    ASSERT_TRUE(write_ogg_vorbis(whole, samples, settings, error)) << error;
    const std::string again = temp_path("again.ogg");
    ASSERT_TRUE(write_ogg_vorbis(again, samples, settings, error)) << error;

    const std::string pieces = temp_path("pieces.ogg");
    OggEncoder encoder;
    ASSERT_TRUE(encoder.open(pieces, settings, error)) << error;
    const std::span<const float> all(samples);
    // Steps are 777 stereo frames, or 1554 floats. The 60000 floats make 38 full blocks and a last
    // one of 948, which the min keeps inside the span.
    for (std::size_t at = 0; at < all.size(); at += 2 * 777) {
        ASSERT_TRUE(
            encoder.write(all.subspan(at, std::min<std::size_t>(2 * 777, all.size() - at)), error))
            << error;
    }
    // The encoder is still in scope when the file is read back, so the stream has to be finished
    // explicitly first.
    ASSERT_TRUE(encoder.finish(error)) << error;

    const std::vector<std::uint8_t> bytes = read_all(whole);
    // Guards the indexing of bytes 14 to 17 below.
    ASSERT_GT(bytes.size(), 18u);
    EXPECT_EQ(bytes, read_all(again));
    EXPECT_EQ(bytes, read_all(pieces));
    // The first page's serial number field (little-endian, bytes 14 to 17).
    EXPECT_EQ(bytes[14] | bytes[15] << 8 | bytes[16] << 16 | bytes[17] << 24, 0x5150);
}

TEST(OggEncode, RefusalsSayWhy) {
    std::string error;
    OggSettings mono;
    mono.channels = 1;
    EXPECT_FALSE(write_ogg_vorbis(temp_path("no/such/x.ogg"), tone(10, 1, 44100), mono, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;

    OggSettings none;
    none.channels = 0;
    error.clear();
    // With no samples passed in, the channel count is what is left to refuse.
    EXPECT_FALSE(write_ogg_vorbis(temp_path("none.ogg"), {}, none, error));
    EXPECT_NE(error.find("refuses 0 channels"), std::string::npos) << error;

    error.clear();
    // Nine samples do not divide into whole frames under the default settings.
    EXPECT_FALSE(write_ogg_vorbis(temp_path("odd.ogg"), tone(9, 1, 44100), OggSettings{}, error));
    EXPECT_NE(error.find("not whole frames"), std::string::npos) << error;

    // Never opened, so the write has no file to go to.
    OggEncoder closed;
    error.clear();
    EXPECT_FALSE(closed.write(tone(10, 2, 44100), error));
    EXPECT_NE(error.find("not open"), std::string::npos) << error;
}

}  // namespace
}  // namespace qs::media
