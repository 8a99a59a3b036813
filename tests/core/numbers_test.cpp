// Single-precision storage, paths and motion.
#include <gtest/gtest.h>

#include "tests/core/fixture.h"

namespace qs::test {
namespace {

using Notes = std::vector<std::string>;

// The handler entries point at names stored inside `game`, so the fixture has to outlive the run:
// declare it first. Handlers and paths are added before the FixtureRun is built, because the run
// takes its record in its constructor.
struct OneInstance {
    FixtureGame game;
    explicit OneInstance(float x = 0, float y = 0) {
        const int obj = game.add_object("obj_a");
        const int room = game.add_room("rm_a");
        game.place(room, 100001, obj, x, y);
    }
};

TEST(Float32, FortyAdditionsOfAFortiethStayBelowOne) {
    OneInstance fixture;
    FixtureRun run(fixture.game);
    run.engine().start();
    // Both instance arguments are the single placed instance, which lets a test call built-ins
    // directly, outside any handler.
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    builtin_variable_set(c, Builtin::image_alpha, 0);
    // Each sum is rounded to single precision when stored, so the errors add up. Exact arithmetic
    // would give 40 * 0.025 = 1, but the stored value ends slightly below it.
    for (int k = 1; k <= 40; ++k) {
        builtin_variable_add(c, Builtin::image_alpha, 0.025);
    }
    EXPECT_LT(builtin_variable_get(c, Builtin::image_alpha), 1.0);
    // Comparison 4 is still false just under 1 and turns true only after the 41st addition, at
    // about 1.025. A fade that waits for 1 this way therefore takes one step more than the plain
    // sum suggests.
    EXPECT_EQ(action_if_variable(c, builtin_variable_get(c, Builtin::image_alpha), 1, 4), 0.0);
    builtin_variable_add(c, Builtin::image_alpha, 0.025);
    EXPECT_EQ(action_if_variable(c, builtin_variable_get(c, Builtin::image_alpha), 1, 4), 1.0);
    EXPECT_NEAR(builtin_variable_get(c, Builtin::image_alpha), 1.0249996185, 1e-9);
}

TEST(Float32, TwentySubtractionsOfATwentiethFromOneEndJustBelowZero) {
    OneInstance fixture;
    FixtureRun run(fixture.game);
    run.engine().start();
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    struct Case {
        int k;
        double alpha;
    };
    const Case table[] = {{1, 0.949999988}, {10, 0.499999881}, {19, 0.049999844}, {20, -1.557e-7}};
    int done = 0;
    // `done` carries over from row to row, so the table samples one running sum. The rows perform
    // 1, 9, 9 and 1 subtractions, 20 in total, starting from the alpha of 1 that a new instance
    // has.
    for (const Case& row : table) {
        for (; done < row.k; ++done) {
            builtin_variable_add(c, Builtin::image_alpha, -0.05);
        }
        EXPECT_NEAR(builtin_variable_get(c, Builtin::image_alpha), row.alpha, 1e-9)
            << "after " << row.k;
    }
    EXPECT_EQ(action_if_variable(c, builtin_variable_get(c, Builtin::image_alpha), 0, 3), 1.0);
}

TEST(Float32, PositionsAreStoredInSinglePrecision) {
    OneInstance fixture;
    FixtureRun run(fixture.game);
    run.engine().start();
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    builtin_variable_set(c, Builtin::x, 0.1);
    // 0.1 has no exact float form. The value read back is the nearest float widened to double,
    // about 0.10000000149, so it equals 0.1f and differs from the double 0.1.
    EXPECT_EQ(builtin_variable_get(c, Builtin::x), static_cast<double>(0.1f));
    EXPECT_NE(builtin_variable_get(c, Builtin::x), 0.1);
}

TEST(Paths, ArrivalOnTheSixteenthStepAtSpeed28Over432) {
    OneInstance fixture(-224, 90);
    Path path;
    // The points are 208 - (-224) = 432 apart, and 432 / 28 is about 15.4. Fifteen full steps
    // reach x = 196; the sixteenth has only 12 left to go and must stop on 208 instead of running
    // on to 224.
    path.name = "path_intro";
    path.points = {PathPoint{-224, 90, 100}, PathPoint{208, 90, 100}};
    fixture.game.data.paths.push_back(path);
    // Create has run by the time start() returns, so the first step already moves the instance by
    // 28.
    fixture.game.on("obj_a", "Create_0", [](Ctx& c) { action_path(c, 0, 28, 0, 1); });
    fixture.game.on("obj_a", "Other_8", [](Ctx& c) { note(c, "end of path"); });
    FixtureRun run(fixture.game);
    run.engine().start();
    for (int s = 1; s <= 15; ++s) {
        EXPECT_EQ(run.step(), Notes{}) << "step " << s;
        EXPECT_NEAR(run.instance(100001)->x, -224 + 28 * s, 1e-3) << "step " << s;
    }
    EXPECT_EQ(run.step(), Notes{"end of path"});
    // Compared exactly, unlike the positions on the way: arrival puts the instance on the end
    // point itself, without the error of a running sum.
    EXPECT_EQ(run.instance(100001)->x, 208.0f);
    EXPECT_FALSE(run.instance(100001)->path.running);
}

TEST(Paths, PathEndStopsWhereItStandsWithoutEvent) {
    OneInstance fixture(-224, 90);
    Path path;
    path.name = "path_intro";
    path.points = {PathPoint{-224, 90, 100}, PathPoint{208, 90, 100}};
    fixture.game.data.paths.push_back(path);
    fixture.game.on("obj_a", "Create_0", [](Ctx& c) { action_path(c, 0, 28, 0, 1); });
    fixture.game.on("obj_a", "Step_0", [](Ctx& c) {
        // Step_0 comes before the path movement of the same step. Ending the path in step 3
        // therefore leaves two moves: -224 + 2 * 28 = -168.
        if (state_of(c.engine).room_step == 3) {
            action_path_end(c);
        }
    });
    fixture.game.on("obj_a", "Other_8", [](Ctx& c) { note(c, "end of path"); });
    FixtureRun run(fixture.game);
    run.engine().start();
    // Twenty steps go well past the sixteenth, where the unbroken path would have ended and raised
    // Other_8.
    for (int s = 1; s <= 20; ++s) {
        EXPECT_EQ(run.step(), Notes{});
    }
    EXPECT_NEAR(run.instance(100001)->x, -224 + 2 * 28, 1e-3);
}

TEST(Motion, MoveSnapsSpeedsToWholeNumbersAndFallsEachStep) {
    OneInstance fixture(64, -100);
    // The second place of the nine-place mask is straight down, and y grows downwards, so the
    // speed of 6 becomes vspeed +6.
    fixture.game.on("obj_a", "Create_0", [](Ctx& c) { action_move(c, "010000000", 6); });
    FixtureRun run(fixture.game);
    run.engine().start();
    const Instance& inst = *run.instance(100001);
    EXPECT_EQ(inst.vspeed, 6.0);
    // An exact zero matters here: the cosine of 270 degrees worked out in floating point is a tiny
    // non-zero number, which would make the instance drift sideways if it were not snapped.
    EXPECT_EQ(inst.hspeed, 0.0);
    run.step();
    run.step();
    // Two steps of 6 from -100 give -88.
    EXPECT_EQ(inst.y, -88.0f);
    EXPECT_EQ(inst.x, 64.0f);
}

TEST(Motion, RandomChoiceAmongMaskPositionsFollowsTheSeed) {
    // Builds a new game and engine on every call, so the seed is the only thing that can make two
    // results differ.
    const auto directions = [](std::uint64_t seed) {
        OneInstance fixture;
        FixtureRun run(fixture.game, nullptr, seed);
        run.engine().start();
        Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
        std::vector<double> seen;
        for (int i = 0; i < 16; ++i) {
            action_move(c, "100000001", 2);  // 225 or 45 degrees
            seen.push_back(c.self.direction);
        }
        return seen;
    };
    const std::vector<double> a = directions(7);
    EXPECT_EQ(a, directions(7));
    bool both = false;
    for (double d : a) {
        EXPECT_TRUE(d == 225 || d == 45) << d;
        // Turns true at the first direction unlike the opening one, which shows that both mask
        // places get chosen and not just one of them.
        both = both || d != a.front();
    }
    EXPECT_TRUE(both);
}

TEST(Motion, RelativeMoveAddsTheSpeed) {
    OneInstance fixture;
    FixtureRun run(fixture.game);
    run.engine().start();
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    action_move(c, "000000010", 3);  // up
    // The relative flag stays on for the calls that follow, until it is set back to 0. The
    // vertical speed goes from -3 to -3 - 2 = -5, and then set_vspeed(1) adds 1 to give -4.
    action_set_relative(c, 1);
    action_move(c, "000000010", 2);
    EXPECT_EQ(c.self.vspeed, -5.0);
    action_set_vspeed(c, 1);
    EXPECT_EQ(c.self.vspeed, -4.0);
    action_set_relative(c, 0);
    action_reverse_ydir(c);
    EXPECT_EQ(c.self.vspeed, 4.0);
}

}  // namespace
}  // namespace qs::test
