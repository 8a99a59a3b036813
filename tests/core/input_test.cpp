// The keyboard and mouse phases.
#include <gtest/gtest.h>

#include "tests/core/fixture.h"

namespace qs::test {
namespace {

using Notes = std::vector<std::string>;
// The handler names bound in Keys end in these same codes: key_down(81) is what raises
// KeyPress_81. Change a constant and the names together, or the notes stop appearing.
constexpr int key_q = 81;
constexpr int key_w = 87;

// The handlers do nothing but note themselves, so the order of the notes is the order in which the
// engine raised the events. W has a press handler only, so holding or releasing it adds no note of
// its own.
struct Keys {
    FixtureGame game;
    Keys() {
        const int obj = game.add_object("obj_keys");
        const int room = game.add_room("rm_a");
        game.place(room, 100001, obj, 0, 0);
        game.on("obj_keys", "KeyPress_81", [](Ctx& c) { note(c, "press q"); });
        game.on("obj_keys", "KeyRelease_81", [](Ctx& c) { note(c, "release q"); });
        game.on("obj_keys", "Keyboard_81", [](Ctx& c) { note(c, "held q"); });
        game.on("obj_keys", "KeyPress_87", [](Ctx& c) { note(c, "press w"); });
        game.on("obj_keys", "KeyPress_1", [](Ctx& c) { note(c, "press any"); });
        game.on("obj_keys", "Keyboard_0", [](Ctx& c) { note(c, "no key held"); });
    }
};

TEST(Keyboard, PressAndReleaseBetweenStepsAreBothRaisedPressFirst) {
    Keys keys;
    FixtureRun run(keys.game);
    run.engine().start();
    run.engine().key_down(key_q);
    // Both calls come before the first step. By the time that step runs the key is up again, so it
    // gives a press and a release but no "held q", and "no key held" is noted in the same step.
    run.engine().key_up(key_q);
    EXPECT_EQ(run.step(), (Notes{"press q", "release q", "press any", "no key held"}));
    EXPECT_EQ(run.step(), Notes{"no key held"});
}

TEST(Keyboard, OnePressPerKeyDownHoweverLongItIsHeld) {
    Keys keys;
    FixtureRun run(keys.game);
    run.engine().start();
    run.engine().key_down(key_q);
    EXPECT_EQ(run.step(), (Notes{"held q", "press q", "press any"}));
    run.engine().key_down(key_q);  // the system's key repeat
    EXPECT_EQ(run.step(), Notes{"held q"});
    run.engine().key_up(key_q);
    EXPECT_EQ(run.step(), (Notes{"release q", "no key held"}));
}

TEST(Keyboard, AnyKeyComesAfterTheIndividualKeysAndMouseButtonsAreNotKeys) {
    Keys keys;
    FixtureRun run(keys.game);
    run.engine().start();
    run.engine().key_down(key_w);
    run.engine().key_down(key_q);
    // W went down before Q, yet Q is noted first: the keys are reported as 81, then 87, not in the
    // order they were pressed. Two presses still give a single "press any".
    EXPECT_EQ(run.step(), (Notes{"held q", "press q", "press w", "press any"}));
    run.engine().key_up(key_w);
    run.engine().key_up(key_q);
    // Uses up the two releases. Without this step "release q" would land among the notes checked
    // after the mouse press.
    run.step();
    run.engine().mouse_button(true);
    EXPECT_EQ(run.step(), Notes{"no key held"});
}

struct Mouse {
    FixtureGame game;
    Mouse() {
        const int obj = game.add_object("obj_button");
        game.data.objects[obj].visible = false;  // mouse events do not need it drawn
        const int room = game.add_room("rm_a");
        game.place(room, 100001, obj, 100, 100);  // box 100..131
        game.on("obj_button", "Mouse_0", [](Ctx& c) { note(c, "held over"); });
        game.on("obj_button", "Mouse_4", [](Ctx& c) { note(c, "pressed over"); });
        game.on("obj_button", "Mouse_53", [](Ctx& c) { note(c, "pressed anywhere"); });
    }
};

TEST(MouseEvents, PressedOnlyInTheFirstStepHeldInEveryStep) {
    Mouse mouse;
    FixtureRun run(mouse.game);
    run.engine().start();
    // Row 131 is the last one inside the box (100 + 32 - 1), so this also checks that the bottom
    // edge counts as inside.
    run.engine().mouse_move(110, 131);
    run.engine().mouse_button(true);
    EXPECT_EQ(run.step(), (Notes{"held over", "pressed over", "pressed anywhere"}));
    EXPECT_EQ(run.step(), Notes{"held over"});
    run.engine().mouse_button(false);
    EXPECT_EQ(run.step(), Notes{});
}

TEST(MouseEvents, PressOutsideTheBoxReachesOnlyTheGlobalEvent) {
    Mouse mouse;
    FixtureRun run(mouse.game);
    run.engine().start();
    // Column 132 is one past the right edge at 131. Mouse_0 and Mouse_4 depend on the position and
    // stay silent, while Mouse_53 does not.
    run.engine().mouse_move(132, 110);
    run.engine().mouse_button(true);
    EXPECT_EQ(run.step(), Notes{"pressed anywhere"});
    // Moving onto the box with the button down counts as held, not pressed.
    run.engine().mouse_move(131, 110);
    EXPECT_EQ(run.step(), Notes{"held over"});
}

}  // namespace
}  // namespace qs::test
