// The packer's reader of the plain source files (docs/source-files.md):
// resources/, objects/objects.tsv and rooms/*.room under a repository root.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/game_data.h"

namespace qs {

// Reads every table and room file, decodes the PNG frames and WAV sounds and
// builds the fonts. Nothing, with `error` set to one line naming the file,
// when anything is missing or wrong.
std::optional<GameData> read_sources(const std::filesystem::path& repo_root, std::string& error);

// Reads only the tables and room files: names, indices and properties, with
// no pictures, sounds or glyphs. Enough to generate resource_ids.h.
std::optional<GameData> read_source_tables(const std::filesystem::path& repo_root,
                                           std::string& error);

}  // namespace qs
