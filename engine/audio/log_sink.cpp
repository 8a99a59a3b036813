// The default fault report: one line on stderr.
#include "engine/audio/log_sink.h"

#include <cstdio>

namespace qs {

LogSink stderr_log_sink() {
    return [](std::string_view line) {
        // One fprintf per line so lines from two threads do not interleave.
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    };
}

}  // namespace qs
