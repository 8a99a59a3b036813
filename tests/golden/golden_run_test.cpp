// Golden runs of the real game, headless: each song room under autoplay from
// its start to the step that leaves it, the first 1,000 steps of the title
// screen, and a whole game from room 0 through a song back to the menu. Each run's trace (with
// instance dumps every 500 steps) and the pixels of the frames of those steps and of its last frame
// are hashed and compared with golden_hashes.txt beside this file, so any change of behaviour fails
// here.
//
// When a change of behaviour is meant, refresh the hashes and commit the file:
//   QS_GOLDEN_UPDATE=1 ctest --test-dir build -R GoldenRun
// which rewrites golden_hashes.txt in the source tree (finding each song's
// room-change step anew) and prints the new lines.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/data/png_decode.h"
#include "tests/note_play/headless_run.h"

namespace qs::test {
namespace {

constexpr int dump_every = 500;
constexpr int title_steps = 1000;
constexpr int song_step_cap = 20000;  // far past the longest song, for finding its end

struct GoldenCase {
    const char* room;         // the start room, or the case's name when it starts at room 0
    bool song;                // to the room change under autoplay; otherwise title_steps steps
    bool from_start = false;  // from room 0, as the game starts
    std::vector<std::string> input = {};  // the input file's lines
    int steps = 0;                        // a fixed length, when not 0
};

const GoldenCase cases[] = {
    {"rm_song_Velloran_Glimmerholt", true},
    {"rm_song_Brindlemay_sprocketsong", true},
    {"rm_song_Ostrevane_Pomarind", true},
    {"rm_song_Brackenfold_Wobbleferry", true},
    {"rm_song_KRV_Tindlemoor", true},
    {"rm_title_screen", false},
    // Room 0's uncensored button, a press on the title screen, song 5 with
    // autoplay switched on by P, its end, and the menu again.
    {"whole_game_from_room_0",
     false,
     true,
     {"3 mouse-down 100 300",
      "4 mouse-up 100 300",
      "88 mouse-down 20 20",
      "89 mouse-up 20 20",
      "99 mouse-down 200 440",
      "100 mouse-up 200 440",
      "104 key-down P",
      "105 key-up P"},
     2300},
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.room; }

// One line of golden_hashes.txt: room, steps, trace hash, frames hash.
struct Golden {
    std::string room;
    int steps = 0;
    std::string trace_hash;
    std::string frames_hash;
};

const char* const refresh_hint =
    "If the change is meant, refresh with QS_GOLDEN_UPDATE=1 ctest --test-dir build -R GoldenRun "
    "and commit tests/golden/golden_hashes.txt.";

bool updating() {
    const char* v = std::getenv("QS_GOLDEN_UPDATE");
    return v != nullptr && std::string(v) == "1";
}

// 64-bit FNV-1a, as 16 hex digits.
class Fnv {
public:
    void add(std::string_view bytes) {
        for (const char c : bytes) {
            m_hash ^= static_cast<unsigned char>(c);
            m_hash *= 0x100000001b3ull;
        }
    }
    std::string hex() const {
        char out[17];
        std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(m_hash));
        return out;
    }

private:
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::optional<Golden> parse_line(const std::string& line) {
    if (line.empty() || line[0] == '#')
        return std::nullopt;
    std::istringstream in(line);
    Golden g;
    if (!(in >> g.room >> g.steps >> g.trace_hash >> g.frames_hash))
        return std::nullopt;
    return g;
}

std::string format_line(const Golden& g) {
    return g.room + " " + std::to_string(g.steps) + " " + g.trace_hash + " " + g.frames_hash;
}

std::optional<Golden> committed(const std::string& room) {
    std::istringstream lines(read_file(QS_GOLDEN_FILE));
    std::string line;
    while (std::getline(lines, line)) {
        const std::optional<Golden> g = parse_line(line);
        if (g && g->room == room)
            return g;
    }
    return std::nullopt;
}

// Replaces (or adds) the room's line; the cases run in parallel, so under a lock.
void store(const Golden& fresh) {
    const int fd = open(QS_GOLDEN_FILE, O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0) << "cannot open " << QS_GOLDEN_FILE;
    flock(fd, LOCK_EX);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    // The room's line keeps its place, so that a refresh's diff shows only new hashes.
    std::vector<std::string> kept;
    bool replaced = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::optional<Golden> g = parse_line(line);
        const bool ours = g && g->room == fresh.room;
        kept.push_back(ours ? format_line(fresh) : line);
        replaced = replaced || ours;
    }
    if (kept.empty())
        kept.push_back(
            "# room steps trace-hash frames-hash (written by QS_GOLDEN_UPDATE=1, see "
            "golden_run_test.cpp)");
    if (!replaced)
        kept.push_back(format_line(fresh));
    std::string out;
    for (const std::string& line : kept)
        out += line + "\n";
    ASSERT_EQ(ftruncate(fd, 0), 0);
    ASSERT_EQ(pwrite(fd, out.data(), out.size(), 0), static_cast<ssize_t>(out.size()));
    flock(fd, LOCK_UN);
    close(fd);
}

// The trace's hash: every line of a title run; for a song, every line but the
// last whole and, of the room-change step's line, its events and whether it
// was presented. The rest of that line (globals, score) is read after the next
// room has started, so it belongs to that room, not to the song's.
std::string trace_hash(const std::string& text, bool song) {
    std::string_view kept = text;
    Fnv hash;
    if (song) {
        const std::size_t last = text.rfind('\n', text.size() - 2) + 1;
        const std::size_t events = text.find("\"events\":", last);
        hash.add(std::string_view(text).substr(0, last));
        kept = events == std::string::npos ? std::string_view()
                                           : std::string_view(text).substr(events);
    }
    hash.add(kept);
    return hash.hex();
}

// The frames' hash: their steps, sizes and decoded pixels in step order, so
// that how the PNG files are compressed does not matter.
std::string frames_hash(const std::filesystem::path& dir, const std::vector<int>& steps) {
    Fnv hash;
    for (const int s : steps) {
        const std::filesystem::path png = dir / ("frame_" + std::to_string(s) + ".png");
        std::string error;
        const std::string bytes = read_file(png);
        const std::optional<Image> image = decode_png(
            {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 4096, error);
        if (!image)
            return "unreadable(" + png.string() + ": " + error + ")";
        hash.add(std::to_string(s) + ":" + std::to_string(image->width) + "x" +
                 std::to_string(image->height) + ":");
        hash.add({reinterpret_cast<const char*>(image->rgba.data()), image->rgba.size()});
    }
    return hash.hex();
}

RunSpec spec_for(const GoldenCase& c, int steps) {
    RunSpec spec;
    if (!c.from_start)
        spec.start_room = c.room;
    spec.input = c.input;
    if (c.song)
        spec.globals = {{"autoplayon", 1}};
    spec.steps = steps;
    // A song's last frame is that of the step before it leaves; the leaving
    // step draws nothing.
    const int last_frame = c.song ? steps - 1 : steps;
    for (int s = dump_every; s < last_frame; s += dump_every)
        spec.dump_at.push_back(s);
    spec.dump_at.push_back(last_frame);
    spec.frame_at = spec.dump_at;
    return spec;
}

class GoldenRun : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GoldenRun, MatchesTheCommittedHashes) {
    const GoldenCase& c = GetParam();
    const std::optional<Golden> old = committed(c.room);
    int steps = c.steps > 0 ? c.steps : title_steps;
    if (c.song) {
        if (updating()) {
            RunSpec find_end;
            find_end.start_room = c.room;
            find_end.globals = {{"autoplayon", 1}};
            find_end.steps = song_step_cap;
            const Trace t = run_headless(find_end);
            ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
            const std::optional<int> change = t.first_step_with("room_goto");
            ASSERT_TRUE(change) << c.room << " never leaves its room";
            steps = *change;
        } else {
            ASSERT_TRUE(old) << "no golden line for " << c.room << " in " << QS_GOLDEN_FILE << ". "
                             << refresh_hint;
            steps = old->steps;
        }
    }

    const Trace t = run_headless(spec_for(c, steps));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    if (c.song) {
        ASSERT_EQ(t.first_step_with("room_goto"), steps)
            << c.room << " no longer leaves its room in step " << steps << ". " << refresh_hint;
    }
    const std::vector<int> frames = spec_for(c, steps).frame_at;
    const Golden fresh{c.room,
                       steps,
                       trace_hash(read_file(t.dir / "trace.jsonl"), c.song),
                       frames_hash(t.dir / "frames", frames)};

    if (updating()) {
        store(fresh);
        std::cout << "golden: " << format_line(fresh) << "\n";
        std::filesystem::remove_all(t.dir);
        return;
    }
    ASSERT_TRUE(old) << "no golden line for " << c.room << " in " << QS_GOLDEN_FILE << ". "
                     << refresh_hint;
    EXPECT_EQ(fresh.trace_hash, old->trace_hash)
        << c.room << ": the trace (steps, events, globals, instance dumps) changed. "
        << refresh_hint;
    EXPECT_EQ(fresh.frames_hash, old->frames_hash)
        << c.room << ": the pixels of a frame changed (steps " << frames.front() << " to "
        << frames.back() << " by " << dump_every << "). " << refresh_hint;
    if (!HasFailure())
        std::filesystem::remove_all(t.dir);
}

INSTANTIATE_TEST_SUITE_P(Rooms, GoldenRun, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<GoldenCase>& param_info) {
                             return std::string(param_info.param.room);
                         });

}  // namespace
}  // namespace qs::test
