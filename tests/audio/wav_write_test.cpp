// The --audio-out file: a 16-bit stereo 44,100 Hz WAV holding the offline mix.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <fstream>
#include <iterator>

#include "engine/audio/offline_mixer.h"
#include "tests/audio/sound_fixture.h"

namespace qs {
namespace {

// Runs offline mixes into a WAV file and reads the bytes back to check the header fields and
// samples. The order is the same throughout: stream_to opens the file, end_step adds sound, and
// finish writes what is left and tells of a failed write. Since the file is written in pieces, its
// header sizes are checked against its real length during a run, after it, and after a failure.
std::vector<std::uint8_t> read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, as WAV fields are. The top byte is widened before its shift because a byte of 128
// or more shifted by 24 does not fit a signed int.
std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(WavWrite, OfflineMixIsWrittenAsStereo16BitPcm) {
    testing::TempDir dir("wav");
    const GameData data =
        testing::game_with({testing::embedded_sound("snd_a", 2, {1000, -2000, 3, -4})});
    OfflineMixer mixer(data, "", MixerConfig{}, LogSink{});
    const auto path = dir.path() / "out.wav";
    std::string error;
    ASSERT_TRUE(mixer.stream_to(path.string(), error)) << error;
    mixer.play(0, 1, false);
    mixer.end_step();
    mixer.end_step();
    ASSERT_TRUE(mixer.finish(error)) << error;
    const std::vector<std::uint8_t> bytes = read_all(path);
    // Two steps of 1,470 frames, two channels, two bytes each: 11,760 bytes.
    const std::size_t data_bytes = 2 * frames_per_step * 2 * 2;
    ASSERT_EQ(bytes.size(), 44 + data_bytes);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // This size counts what follows the first 8 bytes, so 44 - 8 = 36 bytes of header and the
    // data.
    EXPECT_EQ(u32(bytes, 4), 36 + data_bytes);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(bytes, 20), 1);  // PCM
    EXPECT_EQ(u16(bytes, 22), 2);  // stereo
    EXPECT_EQ(u32(bytes, 24), 44100u);
    EXPECT_EQ(u32(bytes, 28), 44100u * 4);
    EXPECT_EQ(u16(bytes, 32), 4);
    EXPECT_EQ(u16(bytes, 34), 16);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32(bytes, 40), data_bytes);
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 44)), 1000);
    // Negative samples are stored as two's complement: -2000 is read as 63,536 and the cast turns
    // it back.
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 46)), -2000);
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 48)), 3);
    EXPECT_EQ(static_cast<std::int16_t>(u16(bytes, 50)), -4);
    // The sound has two frames, so the third is already silence.
    EXPECT_EQ(u16(bytes, 52), 0);
}

TEST(WavWrite, UnwritablePathGivesTheReason) {
    testing::TempDir dir("wav_bad");
    const GameData data = testing::game_with({});
    OfflineMixer mixer(data, "", MixerConfig{}, LogSink{});
    std::string error;
    EXPECT_FALSE(mixer.stream_to((dir.path() / "no" / "such" / "x.wav").string(), error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;
}

// The mix reaches the file a second at a time while the run goes on, each
// time as a whole file, and the rest when it is finished.
TEST(WavWrite, TheMixIsStreamedAsItIsMade) {
    testing::TempDir dir("wav_stream");
    const auto path = dir.path() / "out.wav";
    std::string error;
    OfflineMixer mixer(testing::game_with({}), "", MixerConfig{}, LogSink{});
    ASSERT_TRUE(mixer.stream_to(path.string(), error)) << error;
    const std::size_t second = 30 * frames_per_step * 4;
    // Thirty steps make one second, 176,400 bytes; the 31st is still held back until finish.
    for (int i = 0; i < 31; ++i)
        mixer.end_step();
    std::vector<std::uint8_t> bytes = read_all(path);
    ASSERT_EQ(bytes.size(), 44 + second);
    EXPECT_EQ(u32(bytes, 40), second);
    ASSERT_TRUE(mixer.finish(error)) << error;
    bytes = read_all(path);
    ASSERT_EQ(bytes.size(), 44 + second + frames_per_step * 4);
    EXPECT_EQ(u32(bytes, 40), second + frames_per_step * 4);
}

// A write that fails half-way (here: past a file size limit) is reported at
// the end, and what was written before stays a whole file.
TEST(WavWrite, AFailedWriteIsReportedAndLeavesAWholeFile) {
    testing::TempDir dir("wav_full");
    const auto path = dir.path() / "out.wav";
    std::string error;
    OfflineMixer mixer(testing::game_with({}), "", MixerConfig{}, LogSink{});
    ASSERT_TRUE(mixer.stream_to(path.string(), error)) << error;
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // By default this signal ends the process; ignored, the write past the limit fails with an
    // error instead.
    const auto old_signal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so the old one can be set again. It lies 100 bytes into the
    // second second of sound.
    small.rlim_cur = 44 + 30 * frames_per_step * 4 + 100;
    setrlimit(RLIMIT_FSIZE, &small);
    for (int i = 0; i < 90; ++i)
        mixer.end_step();
    const bool finished = mixer.finish(error);
    // The limit holds for the whole process, so it is lifted before a failing check or a later
    // test writes anything.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, old_signal);
    EXPECT_FALSE(finished);
    EXPECT_FALSE(error.empty());
    const std::vector<std::uint8_t> bytes = read_all(path);
    ASSERT_GE(bytes.size(), 44u + 30 * frames_per_step * 4);
    // The header must match the bytes really there, wherever the failed write stopped.
    EXPECT_EQ(u32(bytes, 40), bytes.size() - 44);
    EXPECT_EQ(u32(bytes, 4), bytes.size() - 8);
}

}  // namespace
}  // namespace qs
