// Where the sound code reports faults (a song file that cannot be played, no
// audio device). Each report is one line without its newline. Injectable so a
// test can collect the lines instead of reading stderr.
#pragma once

#include <functional>
#include <string_view>

namespace qs {

// Receives one report line. May be called from the song-streaming thread.
using LogSink = std::function<void(std::string_view line)>;

// A sink that writes each line to stderr.
LogSink stderr_log_sink();

}  // namespace qs
