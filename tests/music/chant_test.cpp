// The intro chant in the game data: 44,100 Hz 16-bit stereo of exactly
// 92,926 frames, and still what its generator sings, byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/music/music_fixture.h"
#include "tools/chantgen/chant.h"

namespace qs::test {
namespace {

std::string bytes_of(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Chant, IsSixtyThreeStepsOfStereoAtItsVolume) {
    const Sound& chant = game_sound("snd_K_R_V_");
    EXPECT_EQ(chant.kind, SoundKind::Embedded);
    EXPECT_EQ(chant.sample_rate, 44100);
    EXPECT_EQ(chant.channels, 2);
    EXPECT_EQ(chant.samples.size(), 2 * chant::chant_frames);
    EXPECT_DOUBLE_EQ(chant.volume, 0.33);
}

TEST(Chant, TheCommittedFileIsWhatTheGeneratorSings) {
    // espeak-ng carries a little state from one text to the next, so the
    // generator runs as the build runs it: a fresh process.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("qs_chant_" + std::to_string(getpid()));
    const std::string command = std::string("'") + QS_CHANTGEN_EXE + "' '" + dir.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string made = bytes_of(dir / "resources" / "sounds" / "snd_K_R_V_.wav");
    std::filesystem::remove_all(dir);
    EXPECT_FALSE(made.empty());
    EXPECT_TRUE(made == bytes_of(std::filesystem::path(QS_REPO_ROOT) / "resources" / "sounds" /
                                 "snd_K_R_V_.wav"))
        << "the chant changed: run the target chantgen_run";
}

}  // namespace
}  // namespace qs::test
