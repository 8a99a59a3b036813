// The order of one step: alarms, instances created during a phase, room
// changes and restarts, persistent instances carried between rooms.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/fixture.h"

namespace qs::test {
namespace {

using Notes = std::vector<std::string>;

// Steps until `what` is noted; returns the step number, or 0 within `limit`.
int step_of(FixtureRun& run, const std::string& what, int limit = 20) {
    // Counts from the moment of the call, so the result matches the engine's step number only on a
    // run that has just been started. Steps begin at 1, which leaves 0 free to mean "not seen".
    for (int s = 1; s <= limit; ++s) {
        for (const std::string& n : run.step()) {
            if (n == what) {
                return s;
            }
        }
    }
    return 0;
}

TEST(Alarms, LowerAlarmSettingAHigherOneFiresOneStepEarly) {
    FixtureGame game;
    const int room = game.add_room("rm_a");
    const int obj = game.add_object("obj_timer");
    game.place(room, 100001, obj, 0, 0);
    // The first number is the count of steps, the second the alarm's index: alarm 0 is due after
    // one step.
    game.on("obj_timer", "Create_0", [](Ctx& c) { action_set_alarm(c, 1, 0); });
    // Alarm 0 fires in step 1 and sets alarm 1 := 3, which is counted down in the same pass.
    game.on("obj_timer", "Alarm_0", [](Ctx& c) { action_set_alarm(c, 3, 1); });
    // Alarms are handled from the lowest index up. Alarm 1 is set to 3 while alarm 0 is being
    // handled, then drops to 2 in that same step, to 1 in step 2 and to 0 in step 3, where it
    // fires.
    game.on("obj_timer", "Alarm_1", [](Ctx& c) { note(c, "alarm1"); });
    FixtureRun run(game);
    run.engine().start();
    EXPECT_EQ(step_of(run, "alarm1"), 3);  // set in step 1 with 3: fires in step 3, not 4
}

TEST(Alarms, AlarmSetInACreateDuringThePassFiresExactly) {
    FixtureGame game;
    const int room = game.add_room("rm_a");
    const int maker = game.add_object("obj_maker");
    game.add_object("obj_made");
    game.place(room, 100001, maker, 0, 0);
    game.on("obj_maker", "Create_0", [](Ctx& c) { action_set_alarm(c, 1, 0); });
    // Object 1 is obj_made: objects are numbered in the order they are added, so swapping the
    // add_object lines would change what gets created here.
    game.on("obj_maker", "Alarm_0", [](Ctx& c) { action_create_object(c, 1, 0, 0); });
    game.on("obj_made", "Create_0", [](Ctx& c) { action_set_alarm(c, 3, 1); });
    game.on("obj_made", "Alarm_1", [](Ctx& c) { note(c, "made_alarm1"); });
    FixtureRun run(game);
    run.engine().start();
    // An instance made during the alarm pass is not part of that pass, so its 3 is untouched in
    // step 1. It becomes 2, 1 and 0 in steps 2, 3 and 4. In the test above the timer already
    // belonged to the pass and lost a step.
    EXPECT_EQ(step_of(run, "made_alarm1"), 4);  // created in step 1's alarm pass: 3 steps later
}

TEST(Alarms, HoldingZeroBecomesMinusOneWithoutFiring) {
    FixtureGame game;
    const int room = game.add_room("rm_a");
    const int obj = game.add_object("obj_timer");
    game.place(room, 100001, obj, 0, 0);
    game.on("obj_timer", "Create_0", [](Ctx& c) { action_set_alarm(c, 0, 0); });
    game.on("obj_timer", "Alarm_0", [](Ctx& c) { note(c, "fired"); });
    FixtureRun run(game);
    run.engine().start();
    // An alarm fires when counting down brings it to 0. One that already holds 0 goes to -1
    // silently, so five steps pass without the note.
    EXPECT_EQ(step_of(run, "fired", 5), 0);
    // Still -1 after five steps: a negative alarm is off and is not counted down any further.
    EXPECT_EQ(run.instance(100001)->alarms[0], -1);
}

TEST(Phases, CreatedInAlarmsStepsThatStepCreatedInStepWaitsForTheNext) {
    FixtureGame game;
    const int room = game.add_room("rm_a");
    const int maker = game.add_object("obj_maker");
    game.add_object("obj_child_a");
    game.add_object("obj_child_s");
    game.place(room, 100001, maker, 0, 0);
    game.on("obj_maker", "Create_0", [](Ctx& c) { action_set_alarm(c, 1, 0); });
    game.on("obj_maker", "Alarm_0", [](Ctx& c) { action_create_object(c, 1, 0, 0); });
    game.on("obj_maker", "Step_0", [](Ctx& c) {
        // Limits the creation to the first step; without the check the maker would add another
        // obj_child_s in every step. Alarm 0 needs no such check because it is set just once.
        if (state_of(c.engine).room_step == 1) {
            action_create_object(c, 2, 0, 0);
        }
    });
    game.on("obj_child_a", "Step_0", [](Ctx& c) { note(c, "a_step"); });
    game.on("obj_child_s", "Step_0", [](Ctx& c) { note(c, "s_step"); });
    game.on("obj_child_s", "Create_0", [](Ctx& c) { note(c, "s_create"); });
    FixtureRun run(game);
    run.engine().start();
    // obj_child_a was created in the alarm phase, before Step began, so it takes part. obj_child_s
    // runs its Create at once, inside the maker's Step, but the Step phase already under way
    // passes it by until the next step.
    EXPECT_EQ(run.step(), (Notes{"s_create", "a_step"}));
    EXPECT_EQ(run.step(), (Notes{"a_step", "s_step"}));
}

TEST(Phases, DestroyedInstanceRunsDestroyAtOnceAndIsSkippedAfter) {
    FixtureGame game;
    const int room = game.add_room("rm_a");
    const int obj = game.add_object("obj_a");
    game.place(room, 100001, obj, 0, 0);
    game.place(room, 100002, obj, 0, 0);
    game.on("obj_a", "Step_1", [](Ctx& c) {
        // The first kills the second before the second's Begin Step.
        if (c.self.id == 100001) {
            // Runs the lambda with instance 100002 as self. Its Destroy event runs inside the kill
            // call, so "destroy 100002" is noted before "after kill".
            with(c, 100002, [](Ctx& inner) { action_kill_object(inner); });
            note(c, "after kill");
        } else {
            // Must not be reached: 100002 is already destroyed when its turn comes in this phase,
            // and it gets no Step event later either.
            note(c, "second begin step");
        }
    });
    game.on("obj_a", "Destroy_0", [](Ctx& c) { note(c, "destroy " + std::to_string(c.self.id)); });
    game.on("obj_a", "Step_0", [](Ctx& c) { note(c, "step " + std::to_string(c.self.id)); });
    FixtureRun run(game);
    run.engine().start();
    EXPECT_EQ(run.step(), (Notes{"destroy 100002", "after kill", "step 100001"}));
}

// A fixture of two rooms: obj_mover in room 0 asks for room 1 in its Step.
struct TwoRooms {
    FixtureGame game;
    TwoRooms() {
        // The handlers and tests below use plain indices, so the order of these calls matters:
        // rooms 0 and 1, then objects 0 (mover), 1 (watcher) and 2 (keeper).
        const int r0 = game.add_room("rm_first");
        const int r1 = game.add_room("rm_second");
        const int mover = game.add_object("obj_mover");
        const int watcher = game.add_object("obj_watcher", 0, 5);
        const int keeper = game.add_object("obj_keeper", 0, -5, true);
        game.place(r0, 100001, mover, 0, 0);
        game.place(r0, 100002, watcher, 0, 0);
        game.place(r0, 100003, keeper, 7, 7);
        game.place(r1, 100003, keeper, 50, 50);  // taken by the carried one
        game.place(r1, 100004, watcher, 0, 0);
        game.on("obj_mover", "Step_0", [](Ctx& c) {
            note(c, "mover step");
            // `mode` chooses what the mover asks for: 1 restarts the game, anything else goes to
            // the second room. The mover is placed in the first room only, so no further change is
            // asked for after the move.
            if (global_get(c, mode) == 1) {
                action_restart_game(c);
            } else {
                action_another_room(c, 1);
            }
        });
        game.on("obj_watcher", "Create_0", [](Ctx& c) { note(c, "watcher create"); });
        game.on("obj_watcher", "Step_0", [](Ctx& c) { note(c, "watcher step"); });
        game.on("obj_watcher", "Step_2", [](Ctx& c) { note(c, "watcher end step"); });
        game.on("obj_watcher", "Draw_0", [](Ctx& c) { note(c, "watcher draw"); });
        game.on("obj_watcher", "Other_5", [](Ctx& c) { note(c, "watcher room end"); });
        game.on("obj_watcher", "Other_4", [](Ctx& c) { note(c, "watcher room start"); });
        // This note is in neither expected list of the room change test: leaving a room raises
        // Room End for the watcher but does not run its Destroy.
        game.on("obj_watcher", "Destroy_0", [](Ctx& c) { note(c, "watcher destroy"); });
        game.on("obj_keeper", "Create_0", [](Ctx& c) {
            note(c, "keeper create");
            // Counts the Create events of this one instance, so a test can tell a carried keeper
            // from one made afresh.
            variable_add(c, counter, 1);
        });
        game.on("obj_keeper", "Other_4", [](Ctx& c) { note(c, "keeper room start"); });
    }
};

TEST(Rooms, ChangeEndsTheStepAfterItsPhaseWithoutDrawAndStartsTheNextRoom) {
    TwoRooms fixture;
    FixtureRun run(fixture.game);
    run.engine().start();
    // Step 1: the room start's events, then the mover's Step; the watcher's
    // Step does not run while the change is pending, nor does anything later.
    EXPECT_EQ(run.step(),
              (Notes{"watcher create",
                     "keeper create",
                     "keeper room start",
                     "watcher room start",
                     "mover step",
                     "goto rm_second",
                     "watcher room end"}));
    // The step that asks for the change shows no frame, in line with the missing "watcher draw".
    EXPECT_FALSE(run.last().presented);
    // Reports the room the finished step ran in, which is still 0 although the change has been
    // asked for.
    EXPECT_EQ(run.engine().step_room(), 0);
    // Step 2 runs in the new room; its start belongs to this step's notes.
    EXPECT_EQ(run.step(),
              (Notes{"watcher create",
                     "keeper room start",
                     "watcher room start",
                     "watcher step",
                     "watcher end step",
                     "watcher draw"}));
    EXPECT_TRUE(run.last().presented);
    EXPECT_EQ(run.engine().step_room(), 1);
    // The room's step count starts again with the new room, so the second step of the run is step
    // 1 here.
    EXPECT_EQ(run.engine().step_room_step(), 1);
}

TEST(Rooms, CarriedPersistentInstanceReplacesThePlacedOneById) {
    TwoRooms fixture;
    FixtureRun run(fixture.game);
    run.engine().start();
    run.step();
    run.step();
    int keepers = 0;
    for (const auto& inst : run.state().instances) {
        // Destroyed instances may still be in the list, so they are left out of the count. Object
        // 2 is the keeper.
        keepers += inst->object == 2 && !inst->destroyed ? 1 : 0;
    }
    EXPECT_EQ(keepers, 1);
    const Instance* keeper = run.instance(100003);
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->x, 7.0f);  // the carried one, not the placed one at 50
    // A second Create on the carried instance would have made this 2.
    EXPECT_EQ(keeper->user[static_cast<int>(counter)].payload.real, 1.0);  // its Create ran once
}

TEST(Rooms, RestartPresentsTheFrameAndDropsEveryInstance) {
    TwoRooms fixture;
    FixtureRun run(fixture.game);
    // Has to come before the first step: the mover reads `mode` in its first Step event, and a
    // value of 0 would send it to the second room.
    run.engine().preset_global(mode, 1);
    run.engine().start();
    Notes first = run.step();
    // Room End is the last note for a restart as well, with "restart" somewhere before it. Unlike
    // a room change, this step still presents its frame.
    EXPECT_EQ(first.back(), "watcher room end");
    EXPECT_NE(std::find(first.begin(), first.end(), "restart"), first.end());
    EXPECT_TRUE(run.last().presented);
    // The persistent keeper is dropped too and made anew, Create and all.
    const Notes second = run.step();
    // The new start creates instances in the order they were placed, as in the very first step, so
    // the watcher leads again.
    EXPECT_EQ(second.front(), "watcher create");
    EXPECT_NE(std::find(second.begin(), second.end(), "keeper create"), second.end());
    EXPECT_EQ(run.engine().step_room(), 0);
    EXPECT_EQ(run.engine().step_room_step(), 1);
}

}  // namespace
}  // namespace qs::test
