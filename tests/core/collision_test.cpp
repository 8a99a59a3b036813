// Collision boxes, their rounding, and collisions raised in both directions.
#include <gtest/gtest.h>

#include "tests/core/fixture.h"

namespace qs::test {
namespace {

using Notes = std::vector<std::string>;

TEST(Boxes, EdgesRoundHalfToEven) {
    FixtureGame game;
    // 1 x 1 box at the origin: left = x, right = x + 1 - 1 = x.
    const int dot = game.add_sprite("spr_dot", 1, 1, 0, 0);
    const int obj = game.add_object("obj_dot", dot);
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 0, 0);
    FixtureRun run(game);
    run.engine().start();
    Instance& inst = *run.instance(100001);
    struct Case {
        double x;
        int left;
    };
    const Case cases[] = {
        {318.5, 318}, {319.5, 320}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.5001, 3}};
    for (const Case& c : cases) {
        const Box b = run.state().box_at(inst, c.x, 0);
        EXPECT_EQ(b.left, c.left) << "x " << c.x;
        EXPECT_EQ(b.right, c.left) << "x " << c.x;
    }
}

TEST(Boxes, ScaleAndOriginShapeTheBox) {
    FixtureGame game;
    // 65 x 65 with origin at its centre and a box of columns and rows 2..62.
    const int s = game.add_sprite("spr_button", 65, 65, 32, 32);
    game.data.sprites[s].bbox_left = 2;
    game.data.sprites[s].bbox_top = 2;
    game.data.sprites[s].bbox_right = 62;
    game.data.sprites[s].bbox_bottom = 62;
    const int obj = game.add_object("obj_button", s);
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 64, 100);
    FixtureRun run(game);
    run.engine().start();
    Instance& inst = *run.instance(100001);
    EXPECT_EQ(inst.box.left, 34);
    EXPECT_EQ(inst.box.right, 94);
    inst.xscale = 0.9f;
    inst.yscale = 0.9f;
    const Box b = run.state().box_at(inst, 64, 100);
    // left = 64 - 30 * 0.9 = 37.0000..., right = left + 61 * 0.9 - 1 = 90.9
    EXPECT_EQ(b.left, 37);
    EXPECT_EQ(b.right, 91);
    EXPECT_EQ(b.top, 73);
    EXPECT_EQ(b.bottom, 127);
}

// The far edges are the rounded near edge plus the scaled size, rounded, less
// 1: a 400 x 50 box at scale (0.4, 1.25) from (24, 256) ends at column 183 and
// row 317 (256 + 62.5 = 318.5 rounds to 318), not row 318.
TEST(Boxes, FarEdgeRoundsBeforeTheLastPixelIsTaken) {
    FixtureGame game;
    const int s = game.add_sprite("spr_wide", 400, 50, 0, 0);
    const int obj = game.add_object("obj_wide", s);
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 0, 0);
    FixtureRun run(game);
    run.engine().start();
    Instance& inst = *run.instance(100001);
    struct Case {
        double x, y;
        float xscale, yscale;
        Box box;
    };
    const Case cases[] = {
        {24, 256, 0.4f, 1.25f, {24, 256, 183, 317, true}},
        {232, 256, 0.4f, 1.25f, {232, 256, 391, 317, true}},
        {24, 257, 0.4f, 1.25f, {24, 257, 183, 319, true}},    // 319.5 rounds to 320
        {24.5, 256.5, 1, 1, {24, 256, 423, 305, true}},       // near edges 24.5 -> 24, 256.5 -> 256
        {25.5, 256, 0.4f, 1.25f, {26, 256, 185, 317, true}},  // 25.5 -> 26
    };
    for (const Case& c : cases) {
        inst.xscale = c.xscale;
        inst.yscale = c.yscale;
        const Box b = run.state().box_at(inst, c.x, c.y);
        SCOPED_TRACE("at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        EXPECT_EQ(b.left, c.box.left);
        EXPECT_EQ(b.top, c.box.top);
        EXPECT_EQ(b.right, c.box.right);
        EXPECT_EQ(b.bottom, c.box.bottom);
    }
}

// Two objects that both have a Collision event with the other.
struct Pair {
    FixtureGame game;
    Pair(float bx) {
        const int a = game.add_object("obj_a");
        const int b = game.add_object("obj_b");
        const int room = game.add_room("rm_a");
        game.place(room, 100001, a, 0, 0);
        game.place(room, 100002, b, bx, 0);
        game.on("obj_a", "Collision_1", [](Ctx& c) {
            note(c, "a hits " + std::to_string(c.other.id));
        });
        game.on("obj_b", "Collision_0", [](Ctx& c) {
            note(c, "b hits " + std::to_string(c.other.id));
        });
    }
};

TEST(Collisions, RaisedInBothDirections) {
    Pair pair(31);  // a's box ends at column 31, where b's begins
    FixtureRun run(pair.game);
    run.engine().start();
    EXPECT_EQ(run.step(), (Notes{"a hits 100002", "b hits 100001"}));
}

TEST(Collisions, AdjacentBoxesDoNotCollide) {
    Pair pair(32);
    FixtureRun run(pair.game);
    run.engine().start();
    EXPECT_EQ(run.step(), Notes{});
}

TEST(Collisions, DestroyedInstanceIsSkipped) {
    Pair pair(10);
    pair.game.handlers.clear();
    pair.game.on("obj_a", "Collision_1", [](Ctx& c) {
        note(c, "a kills b");
        with(c, with_other, [](Ctx& inner) { action_kill_object(inner); });
    });
    pair.game.on("obj_b", "Collision_0", [](Ctx& c) { note(c, "b hits a"); });
    FixtureRun run(pair.game);
    run.engine().start();
    EXPECT_EQ(run.step(), Notes{"a kills b"});
}

// An instance that moves in its Collision event is tested against the rest
// of the other object's instances where it now is.
TEST(Collisions, InstanceMovedByItsEventMeetsTheRestWhereItNowIs) {
    FixtureGame game;
    const int a = game.add_object("obj_a");
    const int b = game.add_object("obj_b");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, a, 0, 0);    // box 0..31
    game.place(room, 100002, b, 10, 0);   // met where a starts
    game.place(room, 100003, b, 20, 0);   // met only where a starts
    game.place(room, 100004, b, 100, 0);  // met only where a moves to
    game.on("obj_a", "Collision_1", [](Ctx& c) {
        note(c, "a hits " + std::to_string(c.other.id));
        if (c.other.id == 100002) {
            action_move_to(c, 90, 0);  // box 90..121
        }
    });
    FixtureRun run(game);
    run.engine().start();
    EXPECT_EQ(run.step(), (Notes{"a hits 100002", "a hits 100004"}));
}

// Collision events come in instance order whichever object is met: a later
// instance meeting the first other object does not go before an earlier one
// meeting the second, and an instance of another object in between keeps its
// place.
TEST(Collisions, RaisedInInstanceOrderAcrossTheOtherObjects) {
    FixtureGame game;
    const int a = game.add_object("obj_a");
    const int b = game.add_object("obj_b");
    const int c = game.add_object("obj_c");
    const int d = game.add_object("obj_d");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, a, 0, 0);    // meets 100005 (c)
    game.place(room, 100002, d, 0, 100);  // meets 100006 (b)
    game.place(room, 100003, a, 100, 0);  // meets 100007 (b)
    game.place(room, 100004, a, 200, 0);  // meets 100008 (b) and 100009 (c)
    game.place(room, 100005, c, 10, 0);
    game.place(room, 100006, b, 10, 110);
    game.place(room, 100007, b, 110, 0);
    game.place(room, 100008, b, 210, 0);
    game.place(room, 100009, c, 220, 0);
    const auto hits = [](Ctx& ctx) {
        note(ctx, std::to_string(ctx.self.id) + " hits " + std::to_string(ctx.other.id));
    };
    game.on("obj_a", "Collision_1", hits);
    game.on("obj_a", "Collision_2", hits);
    game.on("obj_d", "Collision_1", hits);
    FixtureRun run(game);
    run.engine().start();
    EXPECT_EQ(run.step(),
              (Notes{"100001 hits 100005",
                     "100002 hits 100006",
                     "100003 hits 100007",
                     "100004 hits 100008",
                     "100004 hits 100009"}));
}

TEST(Collisions, IfObjectPlacesTheCallersBoxAtTheGivenPoint) {
    FixtureGame game;
    const int a = game.add_object("obj_a");
    const int b = game.add_object("obj_b");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, a, 0, 0);
    game.place(room, 100002, b, 100, 0);
    FixtureRun run(game);
    run.engine().start();
    Ctx c{run.engine(), *run.instance(100001), *run.instance(100001)};
    EXPECT_EQ(action_if_object(c, b, 0, 0), 0.0);
    EXPECT_EQ(action_if_object(c, b, 69, 0), 1.0);  // box 69..100 meets 100
    EXPECT_EQ(action_if_object(c, b, 68, 0), 0.0);
    action_set_relative(c, 1);
    c.self.x = 60;
    EXPECT_EQ(action_if_object(c, b, 9, 0), 1.0);  // offset by self's x
    action_set_relative(c, 0);
    // A destroyed instance no longer counts.
    run.state().destroy_instance(*run.instance(100002));
    EXPECT_EQ(action_if_object(c, b, 69, 0), 0.0);
}

}  // namespace
}  // namespace qs::test
