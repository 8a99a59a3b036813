// A tiny source tree for the packer tests, written into a fresh temporary
// folder: two sprites (one of two frames), one background, one path, one
// game font and the default font, an embedded and a streamed sound, three
// objects (one with a parent) and two rooms with instances.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/game_data.h"

namespace qs::test {

// A temporary folder removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder.
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// A picture of w x h whose pixel (x, y) is (x * 16 + seed, y * 16, seed, 255 - x).
Image pattern_image(int w, int h, int seed);

// The samples of the fixture's embedded sound (stereo, 44,100 Hz).
std::vector<std::int16_t> fixture_samples();

// Writes `text` to root / relative, creating folders.
void write_text(const std::filesystem::path& root, const std::string& relative,
                const std::string& text);

// Writes the whole fixture source tree under `root`.
void write_fixture(const std::filesystem::path& root);

// A small GameData built in code, with pictures, a WAV sound and fonts, for
// writing blocks directly.
GameData small_game_data();

}  // namespace qs::test
