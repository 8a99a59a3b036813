// Parsing the headless runner's command line.
#include "engine/runner/headless_options.h"

#include <charconv>
#include <string_view>

namespace qs {
namespace {

// Turns the runner's arguments into a HeadlessOptions, a flag and its value at a time, and stops
// at the first problem with a message in `error`. The number helpers accept a text when from_chars
// consumes it to the end, so "12x" and an empty value are refused. wants_headless is a separate
// scan for the --headless flag. Results go straight into `out`, so after a false return it may
// still hold options read before the bad one.
bool parse_count(std::string_view text, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && out >= 0;
}

// Cuts at commas: "5,10" appends 5, then 10. An empty piece, as in "5," or "5,,6", fails in
// parse_count. Values are appended, so a repeated flag adds to its earlier list.
bool parse_step_list(std::string_view text, std::vector<long long>& out) {
    while (true) {
        const std::size_t comma = text.find(',');
        long long s = 0;
        // Without a comma, substr(0, npos) takes the whole rest. Steps count from 1, so a 0 that
        // parse_count lets through is refused here.
        if (!parse_count(text.substr(0, comma), s) || s < 1) {
            return false;
        }
        out.push_back(s);
        if (comma == std::string_view::npos) {
            return true;
        }
        text = text.substr(comma + 1);
    }
}

bool parse_real(std::string_view text, double& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

bool wants_headless(std::span<char* const> args) {
    for (const char* a : args) {
        if (std::string_view(a) == "--headless") {
            return true;
        }
    }
    return false;
}

bool parse_headless_options(std::span<char* const> args, HeadlessOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view flag = args[i];
        if (flag == "--headless") {
            continue;
        }
        // Flags other than --headless take a value, so the list may not end here; the dashes
        // decide which message fits.
        if (i + 1 >= args.size()) {
            error = flag.starts_with("--") ? std::string(flag) + " needs a value"
                                           : "unknown argument " + std::string(flag);
            return false;
        }
        // Moves i onto the value, so the loop's own increment lands on the next flag.
        const std::string_view value = args[++i];
        const auto bad = [&] {
            error = "bad value for " + std::string(flag) + ": " + std::string(value);
            return false;
        };
        if (flag == "--steps") {
            long long n = 0;
            if (!parse_count(value, n)) {
                return bad();
            }
            out.steps = n;
        } else if (flag == "--start-room") {
            out.start_room = std::string(value);
        } else if (flag == "--global") {
            // Splits at the first '=': "hp=3" gives the name hp and the value 3, while "=3" has no
            // name and is refused.
            const std::size_t eq = value.find('=');
            double real = 0;
            if (eq == std::string_view::npos || eq == 0 || !parse_real(value.substr(eq + 1), real)) {
                return bad();
            }
            out.globals.emplace_back(std::string(value.substr(0, eq)), real);
        } else if (flag == "--input") {
            out.input_file = std::string(value);
        } else if (flag == "--trace") {
            out.trace_file = std::string(value);
        } else if (flag == "--dump-at") {
            if (!parse_step_list(value, out.dump_at)) {
                return bad();
            }
        } else if (flag == "--frames") {
            out.frames_dir = std::string(value);
        } else if (flag == "--frame-at") {
            if (!parse_step_list(value, out.frame_at)) {
                return bad();
            }
        } else if (flag == "--seed") {
            // With an unsigned target, from_chars does not take a minus sign, so "-1" is refused.
            std::uint64_t seed = 0;
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), seed);
            if (ec != std::errc() || end != value.data() + value.size()) {
                return bad();
            }
            out.seed = seed;
        } else if (flag == "--data") {
            out.data_file = std::string(value);
        } else if (flag == "--audio-out") {
            out.audio_out = std::string(value);
        } else {
            error = "unknown argument " + std::string(flag);
            return false;
        }
    }
    // Checked after the loop because the two flags may come in either order.
    if (out.frames_dir.has_value() != !out.frame_at.empty()) {
        error = "--frames and --frame-at go together";
        return false;
    }
    return true;
}

}  // namespace qs
