// The store button end to end: its press window, one page opened per press
// with the menu staying, the offers panel it draws, and the store address
// coming from the game data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource_ids.h"
#include "tests/front_end/front_end_fixture.h"
#include "tests/note_play/headless_run.h"

namespace qs::test {
namespace {

std::string store_address() {
    for (const auto& [key, value] : game_data_with_rooms({}).options.settings) {
        if (key == "store_page_address")
            return value;
    }
    return "";
}

// The steps whose events open a page, each with the address it opened.
std::vector<std::pair<int, std::string>> pages_opened(const Trace& t) {
    std::vector<std::pair<int, std::string>> out;
    for (int s = 1; s <= static_cast<int>(t.steps.size()); ++s) {
        for (const Json* e : t.events(s, "url_open"))
            out.emplace_back(s, (*e)["url_open"].string());
    }
    return out;
}

TEST(StoreButton, AddressIsAPlainWebAddressOfTheGameData) {
    const std::string address = store_address();
    EXPECT_TRUE(address.starts_with("https://")) << address;
    EXPECT_EQ(address.find_first_of(" \"'`$;&|<>\\"), std::string::npos) << address;
}

// The button covers columns 112-311 and rows 584-623.
TEST(StoreButton, PressWindow) {
    struct Case {
        int x;
        int y;
        bool opens;
    };
    const std::vector<Case> cases = {
        {112, 584, true},
        {311, 623, true},
        {200, 600, true},
        {111, 600, false},
        {312, 600, false},
        {200, 583, false},
        {200, 624, false},
        {150, 530, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        const Trace t = run_headless(menu_run(click(5, c.x, c.y), 7));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        const auto opened = pages_opened(t);
        if (c.opens) {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0], std::make_pair(5, store_address()));
        } else {
            EXPECT_TRUE(opened.empty());
        }
        EXPECT_FALSE(t.first_step_with("room_goto").has_value());
        EXPECT_TRUE(t.step(5)["presented"].boolean());
        EXPECT_EQ(t.step(7)["room"].string(), "rm_song_menu");
    }
}

// One page per press, in the step of the press; holding the button opens no
// more, and the menu goes on.
TEST(StoreButton, OnePagePerPress) {
    std::vector<std::string> input;
    for (int step : {3, 4 + 2, 9}) {
        for (const std::string& line : click(step, 150, 600))
            input.push_back(line);
    }
    input.push_back("20 mouse-down 150 600");
    input.push_back("40 mouse-up 150 600");
    const Trace t = run_headless(menu_run(input, 45));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    std::vector<int> steps;
    for (const auto& [step, address] : pages_opened(t))
        steps.push_back(step);
    EXPECT_EQ(steps, (std::vector<int>{3, 6, 9, 20}));
    EXPECT_EQ(t.step(45)["room"].string(), "rm_song_menu");
    EXPECT_EQ(t.step(45)["room_step"].number(), 45);
}

// The heading, the red strip at half alpha, the button, then the black texts
// at full alpha.
TEST(StoreButton, OffersPanel) {
    InProcessGame game(rm_song_menu);
    game.steps(25);
    const std::vector<Drawn>& calls = game.log.calls;
    std::size_t heading = 0;
    while (heading < calls.size() && calls[heading].name != "spr_additional_content")
        ++heading;
    ASSERT_LT(heading + 8, calls.size());
    EXPECT_EQ(calls[heading].x, 127);
    EXPECT_EQ(calls[heading].y, 479);
    EXPECT_EQ(calls[heading].alpha, 1);
    const Drawn& strip = calls[heading + 1];
    ASSERT_EQ(strip.kind, Drawn::Kind::Rectangle);
    EXPECT_EQ(std::vector<double>({strip.x, strip.y, strip.x2, strip.y2}),
              std::vector<double>({2, 498, 413, 578}));
    EXPECT_EQ(strip.colour, 255u);
    EXPECT_EQ(strip.alpha, 0.5);
    EXPECT_EQ(calls[heading + 2].name, "spr_button_preorder");
    EXPECT_EQ(calls[heading + 2].alpha, 1);
    for (std::size_t i = heading + 3; i < heading + 9; ++i) {
        EXPECT_EQ(calls[i].kind, Drawn::Kind::Text);
        EXPECT_EQ(calls[i].colour, 0u) << calls[i].name;
        EXPECT_EQ(calls[i].alpha, 1) << calls[i].name;
    }
}

// Game data without the setting: the press stops the game with an error that
// names it, rather than opening anything.
TEST(StoreButton, MissingAddressIsAFatalError) {
    GameData data = game_data_with_rooms({});
    data.options.settings.clear();
    DrawLog log;
    SilentAudio audio;
    Engine engine(data, game_handover(), Services{&log, &audio, nullptr}, 1);
    engine.start(rm_song_menu);
    engine.mouse_move(150, 600);
    engine.mouse_button(true);
    const StepResult r = engine.step();
    ASSERT_TRUE(r.fatal.has_value());
    EXPECT_NE(r.fatal->find("store_page_address"), std::string::npos) << *r.fatal;
    EXPECT_TRUE(engine.step_events().empty());
}

}  // namespace
}  // namespace qs::test
