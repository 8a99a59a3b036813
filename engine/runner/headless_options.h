// What a headless run is asked to do (parsed from the command line, see
// command_line.h):
//   --headless --steps N [--start-room R] [--global NAME=VALUE]... [--input FILE]
//   [--trace FILE] [--dump-at S[,S...]] [--frames DIR --frame-at S[,S...]] [--seed N]
//   [--data FILE] [--audio-out FILE.wav]
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qs {

struct HeadlessOptions {
    std::optional<long long> steps;         // stop after this step; none: until the game ends
    std::optional<std::string> start_room;  // index or name
    std::vector<std::pair<std::string, double>> globals;
    std::optional<std::string> input_file;
    std::optional<std::string> trace_file;  // "-" for stdout
    std::vector<long long> dump_at;
    std::optional<std::string> frames_dir;
    std::vector<long long> frame_at;
    std::uint64_t seed = 0;
    std::optional<std::string> data_file;
    std::optional<std::string> audio_out;
};

}  // namespace qs
