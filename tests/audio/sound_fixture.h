// Test fixtures for the sound module: game data with sounds built in code, a
// private temporary folder, a log sink that collects lines, and helpers to
// read an offline mix back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/log_sink.h"
#include "engine/data/game_data.h"

namespace qs::testing {

// An embedded sound whose every sample is `level` (a constant, easy to find in
// a mix), `frames` long.
Sound constant_sound(const std::string& name, int channels, std::size_t frames, std::int16_t level,
                     double volume = 1.0);
// An embedded sound from given interleaved samples.
Sound embedded_sound(const std::string& name, int channels, std::vector<std::int16_t> samples,
                     double volume = 1.0);
// A streamed sound named `name` ("<name>.ogg").
Sound streamed_sound(const std::string& name, double volume = 1.0);
// Game data holding just `sounds`.
GameData game_with(std::vector<Sound> sounds);

// A fresh folder under the system's temporary folder, removed on destruction.
class TempDir {
public:
    // A folder whose name includes `tag` and the process id.
    explicit TempDir(const std::string& tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Its path.
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// Collects logged lines (thread-safe).
class LogLines {
public:
    // A sink that appends to this collection, which must outlive it.
    LogSink sink();
    // The lines so far.
    std::vector<std::string> lines() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
};

// Left (channel 0) or right (1) sample of frame `frame` of a stereo mix.
std::int16_t at(const std::vector<std::int16_t>& mix, std::size_t frame, int channel);
// True when every sample of frames [first, last) is zero.
bool silent(const std::vector<std::int16_t>& mix, std::size_t first, std::size_t last);

}  // namespace qs::testing
