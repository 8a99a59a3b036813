// Builds a bitmap font at pack time: FreeType renders each glyph of a
// TrueType face, anti-aliased, into one atlas (white RGB, coverage in alpha)
// with whole-pixel advances.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/game_data.h"

namespace qs {

// What to build: the face file, its size in points at 96 dpi and the codepoint range.
struct FontRequest {
    std::string name;
    std::filesystem::path face_path;
    int size_pt = 12;
    bool bold = false;
    std::uint32_t first = 32;
    std::uint32_t last = 126;
};

// The font, or nothing with `error` set when the face cannot be read.
std::optional<Font> build_font(const FontRequest& request, std::string& error);

// The first file called `file_name` in the system's font folders, or empty.
std::filesystem::path find_system_font(const std::string& file_name);

}  // namespace qs
