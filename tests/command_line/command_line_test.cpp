// The executable's command line end to end: help, version and refusals reach
// the right stream with the right exit code before any window opens.
#include <gtest/gtest.h>

#include "tests/command_line/child_process.h"

namespace qs::test {
namespace {

TEST(CommandLine, HelpPrintsBothModesAndExitsZero) {
    const ChildRun run = run_game({"--help"}, scratch_dir());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("quibblestomp --headless --steps N [OPTIONS]"), std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("run the game in its window"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("--start-room"), std::string::npos) << run.out;
}

TEST(CommandLine, VersionIsTheProjectVersion) {
    const ChildRun run = run_game({"--version"}, scratch_dir());
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, std::string("quibblestomp ") + QS_VERSION + "\n");
}

TEST(CommandLine, RefusalIsOneLineAndExitTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--fullscreen"}, {"--headless", "--steps", "ten"}}) {
        const ChildRun run = run_game(args, scratch_dir());
        EXPECT_EQ(run.exit_code, 2) << args.back();
        EXPECT_EQ(run.out, "");
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
        EXPECT_NE(run.err.find(args.back()), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace qs::test
