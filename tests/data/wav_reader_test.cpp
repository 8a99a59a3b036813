// The WAV reader: what it accepts and, as a table, what it refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/data/wav_reader.h"
#include "engine/media/wav_write.h"

namespace qs {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Both helpers overwrite bytes in place and never grow the vector, so the field must already lie
// inside it. The bytes go in host order, which has to be little-endian to match WAV.
void put16(Bytes& b, std::size_t at, std::uint16_t v) { std::memcpy(&b[at], &v, 2); }
void put32(Bytes& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }

// Holds both ends of the 16-bit range. The count is even, so the same six values make six mono
// frames or three stereo ones, 12 bytes of data either way.
const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};

// The plain 44-byte-header file of `samples` at 44,100 Hz.
Bytes encode_wav(int channels) {
    Bytes bytes;
    std::string error;
    // EXPECT and not ASSERT: ASSERT returns without a value, which does not compile in a function
    // that returns Bytes.
    EXPECT_TRUE(media::encode_wav(samples, channels, 44100, bytes, error)) << error;
    return bytes;
}

TEST(WavReader, ReadsMonoAndStereo) {
    for (int channels : {1, 2}) {
        std::string error;
        const auto wav = read_wav(encode_wav(channels), error);
        ASSERT_TRUE(wav) << error;
        EXPECT_EQ(wav->channels, channels);
        EXPECT_EQ(wav->sample_rate, 44100);
        EXPECT_EQ(wav->samples, samples);
    }
}

TEST(WavReader, SkipsOtherChunksAndTheirPadByte) {
    Bytes b = encode_wav(1);
    // A LIST chunk of odd size (3 bytes and a pad byte) between fmt and data.
    const Bytes list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    // Offset 36 is where the data chunk starts: 12 bytes of RIFF header, 8 of fmt chunk header and
    // 16 of fmt payload.
    b.insert(b.begin() + 36, list.begin(), list.end());
    // The RIFF size leaves out its own first 8 bytes. The file grows from 56 to 68 bytes, so the
    // field becomes 60; the old 48 would end before the last samples.
    put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    std::string error;
    const auto wav = read_wav(b, error);
    ASSERT_TRUE(wav) << error;
    EXPECT_EQ(wav->samples, samples);
}

struct WavFault {
    const char* name;
    std::function<void(Bytes&)> damage;
    const char* message;
};

class WavRefusal : public ::testing::TestWithParam<WavFault> {};

TEST_P(WavRefusal, SaysWhy) {
    // Stereo, so a frame is 4 bytes; the block_align and half_frame rows depend on that.
    Bytes b = encode_wav(2);
    GetParam().damage(b);
    std::string error;
    EXPECT_FALSE(read_wav(b, error));
    EXPECT_EQ(error, GetParam().message);
}

// Offsets in the 44-byte header: fmt payload from 20, data size at 40.
const WavFault wav_faults[] = {
    {"empty", [](Bytes& b) { b.clear(); }, "not a RIFF/WAVE file"},
    {"not_wave", [](Bytes& b) { b[8] = 'X'; }, "not a RIFF/WAVE file"},
    {"riff_size_too_big",
     [](Bytes& b) { put32(b, 4, 1000); },
     "RIFF size runs past the end of the file"},
    {"data_past_end", [](Bytes& b) { put32(b, 40, 1000); }, "chunk runs past the end of the file"},
    {"not_pcm", [](Bytes& b) { put16(b, 20, 3); }, "not PCM (format 3)"},
    {"eight_bit", [](Bytes& b) { put16(b, 34, 8); }, "8-bit samples, not 16-bit"},
    {"three_channels", [](Bytes& b) { put16(b, 22, 3); }, "3 channels, not mono or stereo"},
    {"wrong_rate", [](Bytes& b) { put32(b, 24, 48000); }, "sample rate 48000, not 44100"},
    {"block_align",
     [](Bytes& b) { put16(b, 32, 2); },
     "block alignment does not match the channels"},
    {"half_frame",
     [](Bytes& b) {
         // Ten bytes are two and a half stereo frames. The file's length and the RIFF size are
         // adjusted to fit, so that no size check refuses it first.
         put32(b, 40, 10);
         b.resize(44 + 10);
         put32(b, 4, 36 + 10);
     },
     "data ends inside a sample frame"},
    {"no_data",
     [](Bytes& b) {
         // Cuts the file right after the fmt chunk and sets the RIFF size to 36 - 8 = 28, leaving
         // the absent data chunk as the only fault.
         b.resize(36);
         put32(b, 4, 28);
     },
     "no data chunk"},
    {"fmt_too_short", [](Bytes& b) { put32(b, 16, 8); }, "fmt chunk too short"},
    {"data_before_fmt",
     [](Bytes& b) { std::memcpy(&b[12], "data", 4); },
     "data chunk before the fmt chunk"},
};

INSTANTIATE_TEST_SUITE_P(Table, WavRefusal, ::testing::ValuesIn(wav_faults),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace qs
