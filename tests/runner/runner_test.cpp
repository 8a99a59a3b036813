// The headless runner: its command line, the input file, the trace lines and
// the dumps, on a small fixture game run in process. Long because each table
// of cases sits beside the one runner feature it checks.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/runner/command_line.h"
#include "engine/runner/headless_run.h"
#include "engine/runner/input_script.h"
#include "engine/runner/trace_json.h"
#include "tests/core/fixture.h"

namespace qs::test {
namespace {

// An empty text gives no lines and a final newline adds no empty one, so the size checks below
// count the lines written. A blank line in the middle does count, and so does a last line without
// a newline.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A single character names the key itself, with letters folded to upper case, while a longer run
// of digits is read as the code. So "1" is key 49 rather than code 1, and "121" is code 121.
TEST(InputScript, NamesAndCodesOfKeys) {
    struct Case {
        const char* text;
        std::optional<int> code;
    };
    // The function keys run from 112, so F12 is 112 + 11 = 123, and F13 has no code. 256 is
    // refused as a number too large for a key code, and names outside the known set, the empty one
    // included, give no value.
    const Case cases[] = {{"Q", 81},
                          {"q", 81},
                          {"1", 49},
                          {"0", 48},
                          {"F1", 112},
                          {"F12", 123},
                          {"F13", std::nullopt},
                          {"SPACE", 32},
                          {"ENTER", 13},
                          {"121", 121},
                          {"256", std::nullopt},
                          {"ESC", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(key_code_from_text(c.text), c.code) << c.text;
    }
}

// The script puts step 3 before step 1, holds a blank line and ends one line in CR LF. Parsing has
// to order by step, keep file order within a step, and take neither the blank line nor the
// carriage return for an error.
TEST(InputScript, LinesApplyInStepThenFileOrder) {
    std::vector<InputAction> actions;
    std::string error;
    ASSERT_TRUE(parse_input_script(
        "3 key-down Q\n\n1 mouse-down 10 20.5\n3 key-up Q\r\n1 mouse-up 10 20\n", actions, error))
        << error;
    ASSERT_EQ(actions.size(), 4u);
    EXPECT_EQ(actions[0].kind, InputAction::Kind::MouseDown);
    EXPECT_EQ(actions[0].y, 20.5);
    EXPECT_EQ(actions[1].kind, InputAction::Kind::MouseUp);
    EXPECT_EQ(actions[2].kind, InputAction::Kind::KeyDown);
    EXPECT_EQ(actions[3].kind, InputAction::Kind::KeyUp);
    EXPECT_EQ(actions[3].step, 3);
}

// Each script has a good first line, so the fault must be pinned to a later one. The faults are a
// missing or unknown word, a step of 0 or not a number, and coordinates that are missing, not
// numeric or not finite.
TEST(InputScript, MalformedLineIsNamedByNumber) {
    const char* cases[] = {
        "1 key-down Q\n2 key-down\n",
        "1 key-down Q\n\n0 key-down Q\n",
        "1 key-down Q\nx key-down Q\n",
        "1 key-down Q\n2 key-press Q\n",
        "1 key-down Q\n2 mouse-move 1\n",
        "1 key-down Q\n2 mouse-move 1 y\n",
        "1 key-down Q\n2 key-down NOPE\n",
        "1 key-down Q\n2 mouse-move inf 3\n",
        "1 key-down Q\n2 mouse-down 1 nan\n",
        "1 key-down Q\n2 mouse-up 1 -infinity\n",
    };
    // Pairs with the scripts above by index, so a new script needs its line number at the same
    // place here. The second entry is 3 because the blank line in that script is counted too.
    const int lines[] = {2, 3, 2, 2, 2, 2, 2, 2, 2, 2};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<InputAction> actions;
        std::string error;
        EXPECT_FALSE(parse_input_script(cases[i], actions, error)) << cases[i];
        EXPECT_NE(error.find("line " + std::to_string(lines[i]) + " "), std::string::npos) << error;
    }
}

// The help and version tests below look for these very strings, "game 1.2.3" among them, so a
// change here has to be made there as well.
const ProgramInfo test_program{"game", "1.2.3", "A test game."};

struct Parsed {
    CommandLine command;
    std::string out;
    std::string err;
};

// Takes the arguments without a program name in front. The two texts start empty and are filled
// only after the parse, since the streams hold nothing until it has run.
Parsed parse(std::vector<const char*> args) {
    std::ostringstream out;
    std::ostringstream err;
    Parsed p{parse_command_line(args, test_program, out, err), "", ""};
    p.out = out.str();
    p.err = err.str();
    return p;
}

// A hostile line is echoed on one line, its control bytes escaped and cut short.
TEST(InputScript, MalformedLineIsEchoedEscapedAndCut) {
    // The length is traced in the last check: 11 bytes of "1 key-down ", 10 for the escape
    // sequence with its closing \x07, and 1 << 20 = 1,048,576 of filler make 1,048,597.
    const std::string line = "1 key-down \x1b]0;owned\x07" + std::string(1 << 20, '\x01');
    std::vector<InputAction> actions;
    std::string error;
    ASSERT_FALSE(parse_input_script(line + "\n", actions, error));
    EXPECT_LT(error.size(), 1000u);
    EXPECT_NE(error.find("line 1 is malformed: 1 key-down \\x1b]0;owned\\x07\\x01"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("(1048597 bytes)"), std::string::npos) << error;
    // The cast matters where char is signed: a byte above 0x7F would be negative there and fail
    // the comparison. A newline is below 0x20 too, so this also proves that the message stays on
    // one line.
    for (const char ch : error) {
        EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << error;
    }
}

// Gives --global and --dump-at twice, apart from each other, because these two add up over the
// command line. A second --steps or --trace is refused instead, as the table of refusals shows.
TEST(CommandLine, ParsesEveryHeadlessOption) {
    const Parsed p = parse({"--headless",
                            "--steps",
                            "40",
                            "--start-room",
                            "rm_b",
                            "--global",
                            "autoplayon=1",
                            "--input",
                            "in.txt",
                            "--trace",
                            "-",
                            "--dump-at",
                            "3,7",
                            "--frames",
                            "out",
                            "--frame-at",
                            "5",
                            "--seed",
                            "9",
                            "--data",
                            "d.bin",
                            "--audio-out",
                            "a.wav",
                            "--global",
                            "titlesong=-2.5",
                            "--dump-at",
                            "9"});
    ASSERT_EQ(p.command.mode, CommandLine::Mode::Headless) << p.err;
    const HeadlessOptions& o = p.command.headless;
    EXPECT_EQ(o.steps, 40);
    EXPECT_EQ(o.start_room, "rm_b");
    // Both pairs are kept in the order given, and the value may be negative and have a fraction.
    EXPECT_EQ(
        o.globals,
        (std::vector<std::pair<std::string, double>>{{"autoplayon", 1.0}, {"titlesong", -2.5}}));
    EXPECT_EQ(o.input_file, "in.txt");
    EXPECT_EQ(o.trace_file, "-");
    // The list "3,7" and the later "9" join into one list.
    EXPECT_EQ(o.dump_at, (std::vector<long long>{3, 7, 9}));
    EXPECT_EQ(o.frames_dir, "out");
    EXPECT_EQ(o.frame_at, (std::vector<long long>{5}));
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.data_file, "d.bin");
    EXPECT_EQ(o.audio_out, "a.wav");
    EXPECT_TRUE(p.out.empty());
    EXPECT_TRUE(p.err.empty());
}

TEST(CommandLine, NoArgumentsIsTheWindowedGame) {
    const Parsed p = parse({});
    EXPECT_EQ(p.command.mode, CommandLine::Mode::Windowed);
    EXPECT_TRUE(p.out.empty() && p.err.empty());
}

// Asking for help wins over an otherwise complete headless command line, so the flag is tried both
// alone and after valid options. The text goes to stdout with nothing on stderr.
TEST(CommandLine, HelpAndVersionPrintAndExitZero) {
    for (const char* flag : {"--help", "-h"}) {
        for (const std::vector<const char*>& args :
             {std::vector<const char*>{flag}, {"--headless", "--steps", "3", flag}}) {
            const Parsed p = parse(args);
            EXPECT_EQ(p.command.mode, CommandLine::Mode::Exit);
            EXPECT_EQ(p.command.exit_code, 0);
            EXPECT_TRUE(p.err.empty()) << p.err;
            for (const char* part : {"game --headless --steps N [OPTIONS]",
                                     "run the game in its window",
                                     "--version",
                                     "--frame-at",
                                     "--audio-out",
                                     "A test game."}) {
                EXPECT_NE(p.out.find(part), std::string::npos) << part << " in\n" << p.out;
            }
        }
    }
    const Parsed v = parse({"--version"});
    EXPECT_EQ(v.command.mode, CommandLine::Mode::Exit);
    EXPECT_EQ(v.command.exit_code, 0);
    EXPECT_EQ(v.out, "game 1.2.3\n");
}

// Each refusal is one line on stderr naming the option or value at fault.
TEST(CommandLine, RefusesBadCommandLinesWithOneLine) {
    // `named` is a piece the message must contain, not the whole message, so the wording around it
    // may change freely.
    struct Case {
        std::vector<const char*> args;
        const char* named;
    };
    // Some refusals are less plain. Steps count from 1, so a dump at 0 is out of range; "3 7"
    // leaves 7 as a stray argument, since lists use commas; 1e999 overflows a double to infinity
    // and is refused like inf. The last option holds a newline, which must come out escaped or the
    // message would take two lines.
    const Case cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"--headless", "--steps", "1", "--bogus", "1"}, "--bogus"},
        {{"--headless", "--steps", "1", "stray"}, "stray"},
        {{"--steps", "3"}, "--headless"},
        {{"--trace", "-"}, "--headless"},
        {{"--headless", "--steps"}, "--steps"},
        {{"--headless", "--steps", "x"}, "--steps: x"},
        {{"--headless", "--steps", "-1"}, "--steps: -1"},
        {{"--headless", "--steps", "3", "--steps", "4"}, "--steps given more than once"},
        {{"--headless", "--trace", "a", "--trace", "b"}, "--trace given more than once"},
        {{"--headless", "--seed", "-3"}, "--seed: -3"},
        {{"--headless", "--global", "autoplayon"}, "--global: autoplayon"},
        {{"--headless", "--global", "=1"}, "--global: =1"},
        {{"--headless", "--global", "a=1x"}, "--global: a=1x"},
        {{"--headless", "--dump-at", "3,,4"}, "--dump-at: 3,,4"},
        {{"--headless", "--dump-at", "0"}, "--dump-at: 0"},
        {{"--headless", "--dump-at", "3", "7"}, "7"},
        {{"--headless", "--frames", "d"}, "--frames and --frame-at"},
        {{"--headless", "--frame-at", "4"}, "--frames and --frame-at"},
        {{"--headless"}, "--headless needs --steps N"},
        {{"--headless", "--trace", "-"}, "--headless needs --steps N"},
        {{"--headless", "--steps", "30", "--dump-at", "5,31"},
         "--dump-at step 31 is beyond --steps 30"},
        {{"--headless", "--steps", "30", "--frames", "d", "--frame-at", "40"},
         "--frame-at step 40 is beyond --steps 30"},
        {{"--headless", "--global", "autoplayon=inf"}, "--global: autoplayon=inf"},
        {{"--headless", "--global", "autoplayon=-infinity"}, "--global: autoplayon=-infinity"},
        {{"--headless", "--global", "autoplayon=nan"}, "--global: autoplayon=nan"},
        {{"--headless", "--global", "autoplayon=1e999"}, "--global: autoplayon=1e999"},
        {{"--headless", "--\x1b[2J\n"}, "unknown option --\\x1b[2J\\n"},
    };
    // Exit code 2 marks a refused command line, against 0 for help and version and 1 for a run
    // that ends in a fatal error.
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.command.mode, CommandLine::Mode::Exit) << c.named;
        EXPECT_EQ(p.command.exit_code, 2) << c.named;
        EXPECT_TRUE(p.out.empty());
        EXPECT_EQ(lines_of(p.err).size(), 1u) << p.err;
        EXPECT_NE(p.err.find(c.named), std::string::npos) << p.err;
    }
}

TEST(Json, NumbersRoundTrip) {
    // The nearest float to 0.95 is slightly below it, and widening it to double exposes that. The
    // dump test meets the same digits in an instance's alpha.
    EXPECT_EQ(json_number(static_cast<float>(0.95)), "0.949999988079071");
    EXPECT_EQ(json_number(6), "6");
    EXPECT_EQ(json_number(-0.5), "-0.5");
    EXPECT_EQ(json_string("a\"b\\\n"), "\"a\\\"b\\\\\\n\"");
}

// Room 0 plays a sound in its Create and, on a key press of Q, changes to room 1.
struct RunnerGame {
    // The order of the additions below fixes the indices used in the handlers: the key press goes
    // to room 1, which is the second room added, and the Create event plays sound 0, the one
    // pushed here.
    FixtureGame game;
    RunnerGame() {
        const int r0 = game.add_room("rm_start");
        game.add_room("rm_next");
        const int obj = game.add_object("obj_a");
        game.place(r0, 100001, obj, 4, 8);
        Sound s;
        s.name = "snd_Q";
        game.data.sounds.push_back(s);
        game.on("obj_a", "Create_0", [](Ctx& c) {
            audio_play_sound(c, 0, 1, 0);
            variable_set(c, fraction, 0.5);
        });
        // 81 is the code of Q, so the input line "key-down Q" reaches this handler.
        game.on("obj_a", "KeyPress_81", [](Ctx& c) {
            action_set_score(c, 100);
            action_another_room(c, 1);
        });
        game.on("obj_a", "Step_0", [](Ctx& c) {
            builtin_variable_add(c, Builtin::image_alpha, -0.05);
        });
    }
};

// Goes through the real command line parser, so the tests give options just as a user would, with
// --headless put in front. Returns the runner's exit code, or -1 if the parser refused the
// arguments; in that case `out` keeps its old content and `err` holds the refusal.
int run(const RunnerGame& g, std::vector<const char*> args, std::string& out, std::string& err) {
    args.insert(args.begin(), "--headless");
    const Parsed p = parse(args);
    if (p.command.mode != CommandLine::Mode::Headless) {
        err = p.err;
        return -1;
    }
    const HeadlessOptions& options = p.command.headless;
    std::ostringstream o;
    std::ostringstream e;
    // Taken at the time of the run, so handlers a test binds after constructing the game are in
    // it.
    const HandoverRecord record = g.game.record();
    const int code = run_headless_game(options, g.game.data, record, HeadlessSinks{}, o, e);
    out = o.str();
    err = e.str();
    return code;
}

TEST(Trace, OneLinePerStepWithTheRoomStartInTheFirst) {
    RunnerGame g;
    std::string out;
    std::string err;
    const std::string input = testing::TempDir() + "runner_input.txt";
    {
        // The inner block closes the stream, which flushes the line to disk before the runner
        // opens the file.
        std::ofstream f(input);
        f << "2 key-down Q\n";
    }
    ASSERT_EQ(
        run(g,
            {"--steps", "3", "--trace", "-", "--input", input.c_str(), "--global", "stage=11"},
            out,
            err),
        0)
        << err;
    const std::vector<std::string> lines = lines_of(out);
    ASSERT_EQ(lines.size(), 3u);
    // The sound was played in Create, while the room was starting, before any step event. It is
    // reported with step 1, as there is no line for the start itself.
    EXPECT_EQ(lines[0],
              "{\"step\":1,\"room\":\"rm_start\",\"room_step\":1,\"score\":0,\"lives\":0,"
              "\"globals\":{\"mode\":0,\"stage\":11},"
              "\"events\":[{\"sound_play\":\"snd_Q\",\"priority\":1,\"loop\":false}],\"presented\":"
              "true}");
    // The key press sets the score and asks for the other room within step 2. The line still names
    // the old room, with the new score, and the step counts as not presented; the room's own step
    // count begins again at 1 on the next line.
    EXPECT_EQ(lines[1],
              "{\"step\":2,\"room\":\"rm_start\",\"room_step\":2,\"score\":100,\"lives\":0,"
              "\"globals\":{\"mode\":0,\"stage\":11},"
              "\"events\":[{\"room_goto\":\"rm_next\"}],\"presented\":false}");
    EXPECT_NE(lines[2].find("\"room\":\"rm_next\",\"room_step\":1,"), std::string::npos)
        << lines[2];
}

TEST(Trace, DumpListsEveryLiveInstance) {
    RunnerGame g;
    std::string out;
    std::string err;
    // The start room is given here by index instead of name. The dump follows the line of its
    // step, hence two lines for one step.
    ASSERT_EQ(
        run(g, {"--steps", "1", "--trace", "-", "--dump-at", "1", "--start-room", "0"}, out, err),
        0)
        << err;
    const std::vector<std::string> lines = lines_of(out);
    ASSERT_EQ(lines.size(), 2u);
    // The fixture room's eight background slots are all empty.
    std::string empty_slots;
    for (int slot = 0; slot < 8; ++slot) {
        empty_slots += std::string(slot > 0 ? "," : "") +
                       "{\"visible\":false,\"x\":0,\"y\":0,\"hspeed\":0,\"vspeed\":0}";
    }
    // The Step event has run once before the dump, so alpha is 1 - 0.05 in single precision.
    // `counter` is listed although no handler here sets it, and the twelve alarms read -1 when not
    // set.
    EXPECT_EQ(lines[1],
              "{\"step\":1,\"instances\":[{\"id\":100001,\"object\":\"obj_a\",\"x\":4,\"y\":8,"
              "\"depth\":0,\"visible\":true,\"sprite\":\"spr_block\",\"image_index\":0,"
              "\"image_speed\":1,\"xscale\":1,\"yscale\":1,\"angle\":0,\"blend\":16777215,"
              "\"alpha\":0.949999988079071,\"hspeed\":0,\"vspeed\":0,\"path\":null,"
              "\"alarms\":[-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1],\"variables\":{\"counter\":0,"
              "\"fraction\":0.5}}],\"backgrounds\":[" +
                  empty_slots + "]}");
}

// A fatal error names the object, the innermost event, the instance and the
// phase it arose in, in the trace and on stderr.
TEST(Trace, FatalErrorEndsTheRunNamingWhereItArose) {
    // No instance has object index 5, so this call raises the fatal error in whichever event it is
    // bound to.
    const auto missing = [](Ctx& c) { builtin_variable_set_all(c, 5, Builtin::x, 0); };
    struct Bound {
        const char* object;
        const char* event;
        Handler fn;
    };
    struct Case {
        std::vector<Bound> handlers;
        std::string message;
    };
    // In the second case alarm 10 is set to 1 in the begin step and runs out in the same step's
    // alarm phase, where it calls user event 0, known as Other_10. In the third, object 1 is obj_b
    // and its new instance gets the id after 100001.
    const Case cases[] = {
        {{{"obj_a", "Step_2", missing}}, "obj_a Step 2 (instance 100001) in the end step phase"},
        // The user event that the alarm runs is the innermost one.
        {{{"obj_a", "Step_1", [](Ctx& c) { action_set_alarm(c, 1, 10); }},
          {"obj_a", "Alarm_10", [](Ctx& c) { event_user(c, 0); }},
          {"obj_a", "Other_10", missing}},
         "obj_a Other 10 (instance 100001) in the alarm phase"},
        // An instance made in a handler fails in its own Create.
        {{{"obj_a", "Step_1", [](Ctx& c) { action_create_object(c, 1, 0, 0); }},
          {"obj_b", "Create_0", missing}},
         "obj_b Create 0 (instance 100002) in the begin step phase"},
    };
    for (const Case& k : cases) {
        RunnerGame g;
        // Added after obj_a and so gets index 1, which the third case creates by number.
        g.game.add_object("obj_b");
        for (const Bound& h : k.handlers) {
            g.game.on(h.object, h.event, h.fn);
        }
        std::string out;
        std::string err;
        EXPECT_EQ(run(g, {"--steps", "5", "--trace", "-"}, out, err), 1);
        const std::string message =
            k.message + ": Unable to find any instance for object index '5'";
        const std::vector<std::string> lines = lines_of(out);
        // Five steps were asked for, but the run stops in the first and still writes that step's
        // line. The closing bracket in the next check pins the fatal entry as the last event of
        // the step.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("{\"fatal\":\"" + message + "\"}]"), std::string::npos) << lines[0];
        EXPECT_NE(err.find(message), std::string::npos) << err;
    }
}

// Other_4 runs after Create in the room start, so the sound is already recorded when the error
// comes. The trace must keep that sound ahead of the fatal entry instead of dropping the
// unfinished start.
TEST(Trace, FatalErrorWhileTheFirstRoomStartsKeepsWhatThatStartDid) {
    RunnerGame g;
    g.game.on("obj_a", "Other_4", [](Ctx& c) { builtin_variable_set_all(c, 5, Builtin::x, 0); });
    std::string out;
    std::string err;
    EXPECT_EQ(run(g, {"--steps", "5", "--trace", "-"}, out, err), 1);
    const std::vector<std::string> lines = lines_of(out);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"room\":\"rm_start\",\"room_step\":1"), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("{\"sound_play\":\"snd_Q\",\"priority\":1,\"loop\":false},"
                            "{\"fatal\":\"obj_a Other 4 (instance 100001) in the room change "
                            "phase: Unable to find any instance for object index '5'\"}]"),
              std::string::npos)
        << lines[0];
}

TEST(Trace, BadInputFileStopsBeforeTheFirstStep) {
    RunnerGame g;
    const std::string input = testing::TempDir() + "runner_bad_input.txt";
    {
        std::ofstream f(input);
        // The first line is valid and the second has one word too many. The whole script is
        // checked before the game runs, so not even step 1 leaves a trace line.
        f << "1 key-down Q\n1 key-down Q W\n";
    }
    std::string out;
    std::string err;
    EXPECT_EQ(run(g, {"--steps", "5", "--trace", "-", "--input", input.c_str()}, out, err), 2);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(err.find("line 2"), std::string::npos) << err;
}

// Names are checked against the game's own data, past the command line parser, yet the exit code
// is 2 as for a bad option. `err` is replaced by each run, so the second check sees only the
// second message.
TEST(Trace, UnknownStartRoomOrGlobalIsRefused) {
    RunnerGame g;
    std::string out;
    std::string err;
    EXPECT_EQ(run(g, {"--steps", "5", "--start-room", "rm_missing"}, out, err), 2);
    EXPECT_NE(err.find("rm_missing"), std::string::npos);
    EXPECT_EQ(run(g, {"--steps", "5", "--global", "nothing=1"}, out, err), 2);
    EXPECT_NE(err.find("nothing"), std::string::npos);
}

}  // namespace
}  // namespace qs::test
