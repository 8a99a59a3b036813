// Events: binding handler names, parents and action_inherited, nesting, the
// relative flag, with-loops, the draw order and the fatal errors.
#include <gtest/gtest.h>

#include "tests/core/fixture.h"

namespace qs::test {
namespace {

using Notes = std::vector<std::string>;

// Only obj_a_b exists, and binding must refuse a name for an object that is not there, an unknown
// event word, Step with number 3, a Collision with object 9, and a name given twice.
TEST(Binding, UnknownAndDuplicateNamesStopTheGameNamingThem) {
    struct Case {
        std::vector<std::string> names;
        std::string message;
    };
    const Case cases[] = {
        {{"gml_Object_obj_missing_Step_0"}, "unknown handler name 'gml_Object_obj_missing_Step_0'"},
        {{"gml_Object_obj_a_b_Tick_0"}, "unknown handler name 'gml_Object_obj_a_b_Tick_0'"},
        {{"gml_Object_obj_a_b_Step_3"}, "unknown handler name 'gml_Object_obj_a_b_Step_3'"},
        {{"gml_Object_obj_a_b_Collision_9"},
         "unknown handler name 'gml_Object_obj_a_b_Collision_9'"},
        {{"gml_Object_obj_a_b_Step_0", "gml_Object_obj_a_b_Step_0"},
         "duplicate handler name 'gml_Object_obj_a_b_Step_0'"},
    };
    for (const Case& c : cases) {
        FixtureGame game;
        game.add_object("obj_a_b");
        game.add_room("rm_a");
        for (const std::string& name : c.names) {
            // The entry gets the characters of a string in cases, so the loop takes names by
            // reference; a copy made for each pass could be gone before FixtureRun reads them.
            game.handlers.push_back(HandlerEntry{name.c_str(), [](Ctx&) {}});
        }
        FixtureRun run(game);
        ASSERT_TRUE(run.engine().fatal().has_value());
        EXPECT_EQ(*run.engine().fatal(), c.message);
        EXPECT_TRUE(run.step().empty());
        EXPECT_TRUE(run.last().ended);
    }
}

// The object name contains an event word itself. Cutting the handler name at the first Step would
// leave an object named obj, which is not there.
TEST(Binding, ObjectNamesMayHoldUnderscoresAndEventNames) {
    FixtureGame game;
    const int obj = game.add_object("obj_Step_line");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 0, 0);
    game.on("obj_Step_line", "Step_0", [](Ctx& c) { note(c, "step"); });
    FixtureRun run(game);
    run.engine().start();
    EXPECT_FALSE(run.engine().fatal().has_value());
    EXPECT_EQ(run.step(), Notes{"step"});
}

TEST(Events, LookedUpTheParentChainAndInherited) {
    FixtureGame game;
    const int base = game.add_object("obj_base");
    const int mid = game.add_object("obj_mid");
    const int leaf = game.add_object("obj_leaf");
    // obj_mid has no handlers, so both the lookup of Step_0 from obj_leaf and action_inherited
    // have to pass over it to reach obj_base.
    game.data.objects[mid].parent = base;
    game.data.objects[leaf].parent = mid;
    const int room = game.add_room("rm_a");
    game.place(room, 100001, leaf, 0, 0);
    game.on("obj_base", "Step_0", [](Ctx& c) { note(c, "base step"); });
    game.on("obj_base", "Other_10", [](Ctx& c) { note(c, "base user 0"); });
    game.on("obj_leaf", "Other_10", [](Ctx& c) {
        note(c, "leaf user 0");
        action_inherited(c);
    });
    game.on("obj_leaf", "Step_2", [](Ctx& c) { event_user(c, 0); });
    FixtureRun run(game);
    run.engine().start();
    EXPECT_EQ(run.step(), (Notes{"base step", "leaf user 0", "base user 0"}));
    // An instance of a child counts as one of its parent object.
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    int seen = 0;
    with(c, base, [&seen](Ctx&) { ++seen; });
    EXPECT_EQ(seen, 1);
}

TEST(Events, NestingDeeperThan32StopsTheGameNamingTheEvent) {
    FixtureGame game;
    const int obj = game.add_object("obj_deep");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 0, 0);
    // Step (depth 1) runs user event 0 which runs itself again and again.
    game.on("obj_deep", "Step_0", [](Ctx& c) { event_user(c, 0); });
    // Counts the events entered: Step is depth 1, the first Other_10 is depth 2 and adds 1, and
    // depth 32 adds the 31st. The call to depth 33 is refused, so the counter ends at 31 and the
    // error names Other 10.
    game.on("obj_deep", "Other_10", [](Ctx& c) {
        variable_add(c, counter, 1);
        event_user(c, 0);
    });
    FixtureRun run(game);
    run.engine().start();
    run.step();
    ASSERT_TRUE(run.last().fatal.has_value());
    EXPECT_EQ(*run.last().fatal,
              "obj_deep Other 10 (instance 100001) in the step phase: events nest deeper than 32");
    EXPECT_EQ(run.instance(100001)->user[static_cast<int>(counter)].payload.real, 31.0);
}

TEST(Events, EveryEventStartsNonRelativeAndTheCallersFlagComesBack) {
    FixtureGame game;
    const int obj = game.add_object("obj_a");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 10, 10);
    game.on("obj_a", "Step_0", [](Ctx& c) {
        action_set_relative(c, 1);
        event_user(c, 0);         // runs absolute
        action_move_to(c, 1, 1);  // still relative here
        action_set_relative(c, 0);
    });
    game.on("obj_a", "Other_10", [](Ctx& c) { action_move_to(c, 5, 5); });
    FixtureRun run(game);
    run.engine().start();
    run.step();
    // Starting at 10, the absolute move gives 5 and the relative one 6. A flag leaking into the
    // user event would give 10 + 5 + 1 = 16, and a flag not put back afterwards would give 1.
    EXPECT_EQ(run.instance(100001)->x, 6.0f);
    EXPECT_FALSE(run.state().relative);
}

TEST(With, ListIsTakenAtTheStartAndDestroyedInstancesAreSkipped) {
    FixtureGame game;
    const int obj = game.add_object("obj_a");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 0, 0);
    game.place(room, 100002, obj, 0, 0);
    game.place(room, 100003, obj, 0, 0);
    FixtureRun run(game);
    run.engine().start();
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    std::vector<std::uint32_t> visited;
    // The list holds all three ids before the first visit. That visit kills 100002, which is then
    // passed over, and adds an instance that is not in the list, which leaves 100001 and 100003.
    with(c, obj, [&](Ctx& inner) {
        visited.push_back(inner.self.id);
        EXPECT_EQ(inner.other.id, 100001u);
        if (inner.self.id == 100001) {
            with(inner, 100002, [](Ctx& target) { action_kill_object(target); });
            action_create_object(inner, obj, 0, 0);  // not visited: made after the start
        }
    });
    EXPECT_EQ(visited, (std::vector<std::uint32_t>{100001, 100003}));
}

TEST(Fatal, TextsOfTheEnginesOwnErrors) {
    FixtureGame game;
    const int obj = game.add_object("obj_a");
    // Gets object index 1 and is never placed, so a write to all its instances has none to find;
    // the first case's message names this index.
    game.add_object("obj_none");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 0, 0);
    struct Case {
        Handler step;
        std::string message;
    };
    const Case cases[] = {
        {[](Ctx& c) { builtin_variable_set_all(c, 1, Builtin::visible, 0); },
         "obj_a Step 0 (instance 100001) in the step phase: Unable to find any instance for "
         "object index '1'"},
        {[](Ctx& c) {
             // The string is stored in the slot that counter names, as the add after it shows by
             // failing; it must still be there after the local value is released.
             Value text = value_string("abc");
             variable_slot_set(c, 0, text);
             value_release(text);
             variable_add(c, counter, 1);
         },
         "obj_a Step 0 (instance 100001) in the step phase: unable to add a number to string"},
    };
    for (const Case& k : cases) {
        // Each case works on its own copy, so the handler of one is not bound again for the next,
        // which would stop the game as a duplicate name.
        FixtureGame g = game;
        g.on("obj_a", "Step_0", k.step);
        FixtureRun run(g);
        run.engine().start();
        run.step();
        ASSERT_TRUE(run.last().fatal.has_value());
        EXPECT_EQ(*run.last().fatal, k.message);
        EXPECT_TRUE(run.last().ended);
    }
}

// Records the x of every sprite drawn.
class DrawLog final : public Graphics {
public:
    // Emptied at each frame, so after a step xs holds that step's drawing alone, in order.
    void begin_frame() override { xs.clear(); }
    void clear(std::uint32_t) override {}
    void draw_background(const Image&, float, float, bool, bool) override {}
    void draw_sprite(const Sprite&, int, double x, double, double, double, double, std::uint32_t,
                     double) override {
        xs.push_back(x);
    }
    void draw_rectangle(double, double, double, double, std::uint32_t, double, bool) override {}
    void draw_text(const Font&, double, double, std::string_view, int,
                   const std::array<std::uint32_t, 4>&, double) override {}
    void end_frame() override {}
    std::vector<double> xs;
};

TEST(Draw, GreatestDepthFirstEqualDepthInReverseListOrderInvisibleSkipped) {
    FixtureGame game;
    const int front = game.add_object("obj_front", 0, -1);
    const int back = game.add_object("obj_back", 0, 3);
    const int hidden = game.add_object("obj_hidden", 0, 0);
    game.data.objects[hidden].visible = false;
    const int room = game.add_room("rm_a");
    game.place(room, 100001, front, 1, 0);
    game.place(room, 100002, back, 2, 0);
    game.place(room, 100003, front, 3, 0);
    game.place(room, 100004, hidden, 4, 0);
    game.place(room, 100005, back, 5, 0);
    // Would leave a note if the invisible instance got its Draw event; the empty notes below show
    // that it does not.
    game.on("obj_hidden", "Draw_0", [](Ctx& c) { note(c, "hidden draw"); });
    DrawLog log;
    FixtureRun run(game, &log);
    run.engine().start();
    EXPECT_EQ(run.step(), Notes{});
    // Depth 3 comes before -1. Within each depth the later placed goes first: 5 then 2 for
    // obj_back, 3 then 1 for obj_front.
    EXPECT_EQ(log.xs, (std::vector<double>{5, 2, 3, 1}));
    // A depth written in the step applies to that step's Draw.
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    // Depth belongs to the instance: 100001 is drawn first at depth 10, while 100003 of the same
    // object stays last at -1.
    builtin_variable_set(c, Builtin::depth, 10);
    run.step();
    EXPECT_EQ(log.xs, (std::vector<double>{1, 5, 2, 3}));
}

TEST(Lives, FallingToZeroRaisesNoMoreLives) {
    FixtureGame game;
    const int obj = game.add_object("obj_a");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 0, 0);
    game.on("obj_a", "Other_6", [](Ctx& c) { note(c, "no more lives"); });
    FixtureRun run(game);
    run.engine().start();
    run.step();  // what follows is traced with this step
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    struct Case {
        double value;
        int relative;
        std::int64_t lives;
        bool raised;
    };
    // The cases run in order, each from the lives the one before left. The event is raised on
    // passing from above 0 to 0 or less: 1 to 0 and 3 to -8 raise it, 0 to -1 does not.
    const Case cases[] = {
        {2, 0, 2, false},
        {-1, 1, 1, false},
        {-1, 1, 0, true},
        {-1, 1, -1, false},
        {3, 0, 3, false},
        {-7.5, 0, -8, true},  // rounded half to even
    };
    for (const Case& k : cases) {
        // The actions are called between steps, so the event is seen as growth of the last step's
        // trace; counting from here keeps earlier cases out.
        const std::size_t before = run.engine().step_events().size();
        action_set_relative(c, k.relative);
        action_set_life(c, k.value);
        action_set_relative(c, 0);
        EXPECT_EQ(run.engine().lives(), k.lives);
        EXPECT_EQ(run.engine().step_events().size() - before, k.raised ? 1u : 0u) << k.value;
    }
}

}  // namespace
}  // namespace qs::test
