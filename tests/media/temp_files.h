// Temporary files of the media tests and reading a file back whole.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qs::media {

// A path in the test's temporary folder. ctest runs each case in its own
// process, several at once: the pid keeps them apart.
inline std::string temp_path(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) /
            ("qs_media_" + std::to_string(getpid()) + "_" + name))
        .string();
}

// The whole file's bytes (none when it cannot be read).
inline std::vector<std::uint8_t> read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace qs::media
