// Drawing operations as the Graphics sink sees them: the text that
// action_draw_variable writes and the rectangle's outline flag.
#include <gtest/gtest.h>

#include "tests/core/fixture.h"

namespace qs::test {
namespace {

// Records the texts and the rectangles' outline flags.
class OutputLog final : public Graphics {
public:
    // The empty overrides discard their calls. A test sees only what reaches the two lists, so
    // positions, colours and alpha values are not checked through this sink.
    void begin_frame() override {}
    void clear(std::uint32_t) override {}
    void draw_background(const Image&, float, float, bool, bool) override {}
    void draw_sprite(const Sprite&, int, double, double, double, double, double, std::uint32_t,
                     double) override {}
    void draw_rectangle(double, double, double, double, std::uint32_t, double,
                        bool outline) override {
        outlines.push_back(outline);
    }
    void draw_text(const Font&, double, double, std::string_view text, int,
                   const std::array<std::uint32_t, 4>&, double) override {
        // The text arrives as a view, so it is copied into a string that stays valid after the
        // call returns.
        texts.emplace_back(text);
    }
    void end_frame() override {}
    std::vector<std::string> texts;
    std::vector<bool> outlines;
};

// A one-instance room and a Ctx on that instance.
struct OneInstance {
    // The run keeps the address of `log`. Members are built in the order they are declared and
    // destroyed in reverse, so `log` has to stay above `run` to outlive the engine that draws into
    // it.
    explicit OneInstance(const FixtureGame& game) : run(game, &log) {
        run.engine().start();
        run.step();
    }
    // Looks the instance up on each call and dereferences the result unchecked, so instance 100001
    // must still be alive.
    Ctx ctx() { return Ctx{run.engine(), *run.instance(100001), *run.instance(100001)}; }
    OutputLog log;
    FixtureRun run;
};

FixtureGame one_instance_game() {
    FixtureGame game;
    const int obj = game.add_object("obj_a");
    const int room = game.add_room("rm_a");
    game.place(room, 100001, obj, 0, 0);
    // These names go into the record's function list. The rectangle test looks both up with
    // builtin_slot and calls them through the slot it gets back.
    game.function_names = {"draw_rectangle", "action_draw_rectangle"};
    return game;
}

TEST(DrawVariable, WholeNumbersWithoutDecimalsOthersWithTwo) {
    const FixtureGame game = one_instance_game();
    OneInstance one(game);
    Ctx c = one.ctx();
    struct Case {
        double value;
        const char* text;
    };
    // The edge cases: negative zero prints without a sign, 2.5 is padded to two decimals, 1.237 is
    // rounded up to 1.24, and a nine-digit whole number is written in full, with no exponent.
    const Case cases[] = {
        {17, "17"},
        {0, "0"},
        {-0.0, "0"},
        {-3, "-3"},
        {2.5, "2.50"},
        {1.237, "1.24"},
        {-0.75, "-0.75"},
        {123456789, "123456789"},
    };
    for (const Case& k : cases) {
        // The log keeps growing across calls, so it is emptied first; the size check then proves
        // that one call draws exactly one text.
        one.log.texts.clear();
        action_draw_variable(c, k.value, 0, 0);
        ASSERT_EQ(one.log.texts.size(), 1u);
        EXPECT_EQ(one.log.texts[0], k.text) << k.value;
    }
}

TEST(DrawRectangle, OutlineFlagPassedAsARealCountsFromOneHalfUp) {
    const FixtureGame game = one_instance_game();
    OneInstance one(game);
    Ctx c = one.ctx();
    struct Case {
        double flag;
        bool outline;
    };
    // 0.49 and 0.5 sit on either side of the threshold. 0.49 rules out a plain "not zero" test,
    // and 2.5 rules out a comparison with exactly 1.
    const Case cases[] = {{0, false}, {0.49, false}, {0.5, true}, {1, true}, {2.5, true}};
    for (const char* name : {"draw_rectangle", "action_draw_rectangle"}) {
        const int slot = builtin_slot(one.run.engine(), name);
        // A negative slot would mean the name was not found, so the test stops before passing it
        // to call_builtin.
        ASSERT_GE(slot, 0) << name;
        for (const Case& k : cases) {
            one.log.outlines.clear();
            // The first four values are the rectangle's coordinates; the flag comes last and is a
            // real like the others.
            const Value args[] = {
                value_real(1), value_real(2), value_real(30), value_real(40), value_real(k.flag)};
            call_builtin(c, slot, args);
            ASSERT_EQ(one.log.outlines.size(), 1u);
            EXPECT_EQ(one.log.outlines[0], k.outline) << name << " flag " << k.flag;
        }
    }
}

}  // namespace
}  // namespace qs::test
