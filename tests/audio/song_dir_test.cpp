// The songs' folder is the folder of the running executable.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/audio/song_dir.h"

namespace qs {
namespace {

TEST(SongDir, IsTheFolderHoldingThisTestProgram) {
    const std::filesystem::path dir = executable_dir();
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "qs_audio_tests")) << dir;
}

}  // namespace
}  // namespace qs
