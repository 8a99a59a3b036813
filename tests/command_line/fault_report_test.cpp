// Bad paths, bad files and failed writes from outside: each is one line on
// stderr naming the file and the reason, with exit code 2 for a bad command
// line or input file and 1 for a failure while running.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "tests/command_line/child_process.h"

namespace qs::test {
namespace {

namespace fs = std::filesystem;

// Runs the game with paths, files and devices that fail, and checks its exit code and its one line
// on stderr. Each row of the table builds its arguments from the scratch folder, and the
// parameterised test adds them to a short headless run. The two tests after it look at the files
// left behind instead: a frame that cannot be put in place, and a trace and a WAV file cut off by
// a size limit.
struct Fault {
    const char* name;
    // The arguments after "--headless --steps 3", given the scratch folder.
    std::function<std::vector<std::string>(const fs::path&)> args;
    ChildStdout::Kind stdout_kind;
    int exit_code;
    const char* said;  // a part of the one line on stderr
};

// Lets each row write its arguments as a braced list and return them as a vector.
std::vector<std::string> with(std::initializer_list<std::string> args) { return args; }

// The first field becomes part of the test's name, so it is limited to letters, digits and
// underscores. The last is searched for anywhere in the line, so a row can leave out the parts
// that vary, such as the scratch folder.
const Fault faults[] = {
    {"data_is_a_directory",
     [](const fs::path& d) {
         return with({"--data", d.string()});
     },
     ChildStdout::Kind::Captured,
     2,
     "is a directory"},
    {"data_is_endless",
     [](const fs::path&) {
         // This device never ends and reports no useful size, so the reader has to stop at a limit
         // of its own while reading.
         return with({"--data", "/dev/zero"});
     },
     ChildStdout::Kind::Captured,
     2,
     "cannot read game data /dev/zero: is larger than"},
    {"data_is_missing",
     [](const fs::path& d) {
         return with({"--data", (d / "none.bin").string()});
     },
     ChildStdout::Kind::Captured,
     2,
     "No such file or directory"},
    {"data_is_not_a_block",
     [](const fs::path& d) {
         // The test writes this file before it asks for the arguments; it holds an input line, not
         // game data.
         return with({"--data", (d / "input.txt").string()});
     },
     ChildStdout::Kind::Captured,
     2,
     "input.txt: FORM: bad magic"},
    {"input_is_a_directory",
     [](const fs::path& d) {
         return with({"--input", d.string()});
     },
     ChildStdout::Kind::Captured,
     2,
     "is a directory"},
    {"input_is_endless",
     [](const fs::path&) {
         return with({"--input", "/dev/zero"});
     },
     ChildStdout::Kind::Captured,
     2,
     "cannot read input file /dev/zero: is larger than"},
    {"input_under_a_file",
     [](const fs::path& d) {
         // A path that goes on below a regular file fails with a different error from a missing
         // one.
         return with({"--input", (d / "input.txt" / "x").string()});
     },
     ChildStdout::Kind::Captured,
     2,
     "Not a directory"},
    {"trace_is_a_directory",
     [](const fs::path& d) {
         return with({"--trace", d.string()});
     },
     ChildStdout::Kind::Captured,
     2,
     "Is a directory"},
    {"trace_to_a_full_device",
     [](const fs::path&) {
         // Opening /dev/full works and each write to it fails, so the fault appears only while
         // running: exit code 1, not 2.
         return with({"--trace", "/dev/full"});
     },
     ChildStdout::Kind::Captured,
     1,
     "cannot write trace file /dev/full: No space left on device"},
    {"trace_where_every_write_fails",
     [](const fs::path&) {
         // The system's reason is left out of the expected text; only the file's name and the
         // start of the message are checked.
         return with({"--trace", "/proc/version"});
     },
     ChildStdout::Kind::Captured,
     1,
     "cannot write trace file /proc/version:"},
    {"dump_to_a_full_device",
     [](const fs::path&) {
         return with({"--trace", "/dev/full", "--dump-at", "1"});
     },
     ChildStdout::Kind::Captured,
     1,
     "No space left on device"},
    {"trace_to_full_standard_output",
     [](const fs::path&) {
         // Standard output itself is /dev/full here, through the Path kind and the path that the
         // test passes.
         return with({"--trace", "-"});
     },
     ChildStdout::Kind::Path,
     1,
     "cannot write the trace to standard output: No space left on device"},
    {"trace_to_closed_standard_output",
     [](const fs::path&) {
         return with({"--trace", "-"});
     },
     ChildStdout::Kind::Closed,
     1,
     "cannot write the trace to standard output: Bad file descriptor"},
    {"frames_into_a_device",
     [](const fs::path&) {
         // The target is checked to be a folder before the run starts, hence exit code 2 although
         // it is an output.
         return with({"--frames", "/dev/full", "--frame-at", "2"});
     },
     ChildStdout::Kind::Captured,
     2,
     "cannot write frames into /dev/full: not a directory"},
    {"frames_into_a_missing_folder",
     [](const fs::path& dir) {
         return with({"--frames", (dir / "no_such_folder").string(), "--frame-at", "2"});
     },
     ChildStdout::Kind::Captured,
     2,
     "cannot write frames into "},
    // The WAV file is made, header first, before the first step.
    {"audio_to_a_full_device",
     [](const fs::path&) {
         return with({"--audio-out", "/dev/full"});
     },
     ChildStdout::Kind::Captured,
     2,
     "cannot write /dev/full:"},
    {"audio_to_a_directory",
     [](const fs::path& d) {
         return with({"--audio-out", d.string()});
     },
     ChildStdout::Kind::Captured,
     2,
     "Is a directory"},
    {"input_line_hostile",
     [](const fs::path& d) {
         // An escape sequence and 100,000 bytes outside ASCII: the message must show them as
         // printable escapes and cut the line short, not repeat it raw to the terminal.
         std::ofstream(d / "hostile.txt", std::ios::binary)
             << "1 key-down \x1b[2J" << std::string(100000, '\x9b') << "\n";
         return with({"--input", (d / "hostile.txt").string()});
     },
     ChildStdout::Kind::Captured,
     2,
     "input line 1 is malformed: 1 key-down \\x1b[2J\\x9b"},
};

class FaultReport : public ::testing::TestWithParam<Fault> {};

TEST_P(FaultReport, IsOneLineWithItsExitCode) {
    const Fault& f = GetParam();
    const fs::path dir = scratch_dir();
    // Written for every row, as some use it as wrong data or as a file in the middle of a path.
    std::ofstream(dir / "input.txt") << "1 key-down Q\n";
    std::vector<std::string> args{"--headless", "--steps", "3"};
    for (const std::string& a : f.args(dir))
        args.push_back(a);
    // The path counts only for rows of the Path kind; the others ignore it.
    const ChildRun run = run_game(args, dir, ChildStdout{f.stdout_kind, "/dev/full"});
    EXPECT_EQ(run.exit_code, f.exit_code) << run.err;
    ASSERT_FALSE(run.err.empty());
    // The first line break is the last character, so there is exactly one line and it is complete.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    // Keeps the message short even for the input line of 100,000 bytes.
    EXPECT_LT(run.err.size(), 400u) << run.err;
    EXPECT_NE(run.err.find(f.said), std::string::npos) << run.err;
    for (const char ch : run.err.substr(0, run.err.size() - 1)) {
        // Without the cast, bytes from 0x80 up could be negative and fail this check, which is
        // meant for control characters.
        EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << run.err;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FaultReport, ::testing::ValuesIn(faults),
                         [](const auto& test) { return std::string(test.param.name); });

// Nothing half written is left: a frame that cannot be written leaves no file.
TEST(FaultReport, FailedFrameLeavesNoFile) {
    const fs::path dir = scratch_dir();
    // A folder with the frame's name cannot be replaced by a file, so frame 2 fails while frame 1
    // beside it succeeds.
    fs::create_directories(dir / "frames" / "frame_2.png");  // in the way of the frame
    const ChildRun run = run_game(
        {"--headless", "--steps", "3", "--frames", (dir / "frames").string(), "--frame-at", "1,2"},
        dir);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_TRUE(fs::is_regular_file(dir / "frames" / "frame_1.png"));
    // The partly written file under its temporary name must be gone too.
    EXPECT_FALSE(fs::exists(dir / "frames" / "frame_2.png.part"));
    EXPECT_NE(run.err.find("frame_2.png"), std::string::npos) << run.err;
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t u32_at(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    // Goes from the highest byte down, shifting as it goes; the cast keeps bytes from 0x80 up from
    // being sign-extended.
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// A disk that fills up mid-run: what was written stays valid, and the run
// says which file failed. 100,050 bytes fall inside a trace line and inside
// a sample frame.
TEST(FaultReport, FullDiskLeavesValidFiles) {
    const fs::path dir = scratch_dir();
    const ChildLimits limits{100050};
    // 600 steps of sound are 600 * 1,470 * 4 = 3,528,000 bytes, far more than the limit allows.
    const std::vector<std::string> song{
        "--headless", "--steps", "600", "--start-room", "3", "--global", "autoplayon=1"};

    std::vector<std::string> args = song;
    args.insert(args.end(), {"--trace", (dir / "trace.jsonl").string(), "--dump-at", "300"});
    ChildRun run = run_game(args, dir, {}, limits);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    // The line break in the expected text shows that the reason ends the line.
    EXPECT_NE(run.err.find("trace.jsonl: File too large\n"), std::string::npos) << run.err;
    const std::string trace = read_file(dir / "trace.jsonl");
    ASSERT_GT(trace.size(), 1000u);
    EXPECT_LE(trace.size(), 100050u);
    // A line cut by the limit must not remain, so the file ends with a complete one.
    EXPECT_EQ(trace.back(), '\n');
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        // Searching backwards from position 0 can match only at the start, so this tests how the
        // line begins; with the closing brace below it shows that no line is torn.
        EXPECT_EQ(line.rfind("{\"step\":", 0), 0u) << line.substr(0, 80);
        EXPECT_EQ(line.back(), '}') << line.substr(line.size() - 80);
    }

    args = song;
    args.insert(args.end(), {"--audio-out", (dir / "song.wav").string()});
    run = run_game(args, dir, {}, limits);
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("song.wav"), std::string::npos) << run.err;
    const std::string wav = read_file(dir / "song.wav");
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(u32_at(wav, 4), wav.size() - 8);    // RIFF size
    EXPECT_EQ(u32_at(wav, 40), wav.size() - 44);  // data size
    // Behind the 44-byte header the limit leaves 100,006 bytes, which is 25,001 frames and 2
    // bytes; that half frame must not be kept.
    EXPECT_EQ((wav.size() - 44) % 4, 0u);         // whole 16-bit stereo frames
}

}  // namespace
}  // namespace qs::test
