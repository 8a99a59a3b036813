// The song menu end to end: which presses start which song, that nothing else
// reacts, the drawing order of its frame, the sway of its logo layer, and the
// font its texts take after a song.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "resource_ids.h"
#include "tests/front_end/front_end_fixture.h"
#include "tests/note_play/headless_run.h"

namespace qs::test {
namespace {

struct Press {
    int x;
    int y;
    const char* room;  // the song room asked for
};

// Each button's box is columns 8-407 and its 50 rows; the decoration over
// button 5 (wreath 352-407 x 410-469, the canes) hides nothing of it. Every
// press lands in the menu's first step, which already starts the song.
TEST(MenuButtons, PressesInsideABoxStartItsSong) {
    const std::vector<Press> presses = {
        {8, 32, "rm_song_Velloran_Glimmerholt"},
        {407, 81, "rm_song_Velloran_Glimmerholt"},
        {8, 96, "rm_song_Brindlemay_sprocketsong"},
        {407, 145, "rm_song_Brindlemay_sprocketsong"},
        {8, 160, "rm_song_Ostrevane_Pomarind"},
        {407, 209, "rm_song_Ostrevane_Pomarind"},
        {8, 224, "rm_song_Brackenfold_Wobbleferry"},
        {407, 273, "rm_song_Brackenfold_Wobbleferry"},
        {8, 416, "rm_song_KRV_Tindlemoor"},
        {407, 465, "rm_song_KRV_Tindlemoor"},
        {366, 445, "rm_song_KRV_Tindlemoor"},  // on the wreath and the canes
        {400, 420, "rm_song_KRV_Tindlemoor"},  // on the wreath's bow
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
        const Trace t = run_headless(menu_run(click(1, p.x, p.y), 2));
        ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
        const auto gotos = t.events(1, "room_goto");
        ASSERT_EQ(gotos.size(), 1u);
        EXPECT_EQ((*gotos[0])["room_goto"].string(), p.room);
        EXPECT_FALSE(t.step(1)["presented"].boolean());
        EXPECT_EQ(t.step(2)["room"].string(), p.room);
    }
}

// Just outside every box, between the buttons, on the banner, the offers
// panel and the decoration below button 5, and with keys: nothing happens.
TEST(MenuButtons, NothingElseReacts) {
    const std::vector<std::pair<int, int>> misses = {
        {7, 50},
        {408, 50},
        {200, 31},
        {200, 82},
        {200, 95},
        {200, 146},
        {200, 159},
        {200, 210},
        {200, 223},
        {200, 274},
        {200, 415},
        {200, 466},
        {380, 468},
        {400, 469},
        {60, 15},
        {300, 520},
        {7, 600},
        {60, 640},
    };
    std::vector<std::string> input;
    int step = 2;
    for (const auto& [x, y] : misses) {
        for (const std::string& line : click(step, x, y))
            input.push_back(line);
        step += 2;
    }
    for (const char* key : {"Q", "W", "E", "R", "1", "4", "F1", "F4", "SPACE", "ENTER", "A"}) {
        input.push_back(std::to_string(step) + " key-down " + key);
        input.push_back(std::to_string(step + 1) + " key-up " + key);
        step += 2;
    }
    const Trace t = run_headless(menu_run(input, step + 1));
    ASSERT_EQ(t.exit_code, 0) << t.stderr_text;
    EXPECT_FALSE(t.first_step_with("room_goto").has_value());
    EXPECT_FALSE(t.first_step_with("url_open").has_value());
    EXPECT_EQ(t.step(step + 1)["room"].string(), "rm_song_menu");
}

std::string describe(const Drawn& d) {
    const auto num = [](double v) { return std::to_string(static_cast<int>(v)); };
    switch (d.kind) {
        case Drawn::Kind::Background:
            return "background " + num(d.x) + "," + num(d.y);
        case Drawn::Kind::Rectangle:
            return "rectangle " + num(d.x) + "," + num(d.y) + "-" + num(d.x2) + "," + num(d.y2);
        case Drawn::Kind::Text:
            return "text " + d.name + " " + num(d.x) + "," + num(d.y);
        case Drawn::Kind::Sprite:
            return d.name + " " + num(d.x) + "," + num(d.y) + " " + num(d.xscale) + "x" +
                   num(d.yscale) + " " + num(d.angle);
    }
    return "";
}

// Backgrounds, the fade-in overlay, the depth-0 instances in the reverse of
// the room's list (the first placed on top), then the decorations likewise.
TEST(MenuFrame, DrawingOrder) {
    InProcessGame game(rm_song_menu);
    game.steps(1);
    std::vector<std::string> frame;
    for (const Drawn& d : game.log.calls)
        frame.push_back(describe(d));
    const std::vector<std::string> expected = {
        "background 0,0",
        "background 0,0",
        "spr_title_fade_in 0,0 13x20 0",
        "rectangle 50,7-366,25",
        "text Controls: QWER, 1234, or F1-F4 75,8",
        "spr_button 8,224 1x1 0",
        "text Brackenfold - Wobbleferry 18,239",
        "spr_button 8,160 1x1 0",
        "text Ostrevane - Pomarind 18,175",
        "spr_additional_content 127,479 1x1 0",
        "rectangle 2,498-413,578",
        "spr_button_preorder 112,584 1x1 0",
        "text Click to order 142,597",
        "text Quibblestomp 2 featuring Grommitt 7,499",
        "text Quibblestomp: Baxtor DLC 7,514",
        "text Quibblestomp - Oonaleigh 7,529",
        "text Quibblestomp - Songs of the 70s 7,544",
        "text Pemberlyn & Quillanby Combo-Pack DLC 7,559",
        "spr_button 8,96 1x1 0",
        "text Brindlemay - Sprocketsong 18,111",
        "spr_button 8,416 1x1 0",
        "text KRV - Tindlemoor 18,431",
        "spr_button 8,32 1x1 0",
        "text Velloran - Glimmerholt (excerpt) 18,47",
        "spr_christmas_wreath 352,410 2x2 0",
        "spr_candy_cane 404,430 -2x2 -25",
        "spr_candy_cane 356,430 2x2 25",
    };
    EXPECT_EQ(frame, expected);
    // The banner's bar is red, its text and the labels white.
    EXPECT_EQ(game.log.of(Drawn::Kind::Rectangle)[0].colour, 255u);
    EXPECT_EQ(game.log.text("Controls: QWER, 1234, or F1-F4")->colour, 16777215u);
    EXPECT_EQ(game.log.text("KRV - Tindlemoor")->colour, 16777215u);
}

// The banner sets the logo layer's horizontal speed to 2 sin(n / 52) with a
// single-precision sin; the engine then moves the layer by it in single
// precision. Values worked out apart from the game, step by step.
TEST(MenuFrame, BannerSwaysTheLogoLayer) {
    struct Sway {
        int step;
        float hspeed;  // after step n
        float x;       // after step n's move
    };
    const std::vector<Sway> sway = {
        {1, 0.0384591706097126f, 0.0384591706097126f},
        {2, 0.07690411806106567f, 0.11536328494548798f},
        {82, 1.9999624490737915f, 105.6339340209961f},
        {163, 0.013954351656138897f, 207.99803161621094f},
        {164, -0.02450660802423954f, 207.97352600097656f},
        {326, -0.027908023446798325f, -0.003887820988893509f},
        {327, 0.010552707128226757f, 0.006664886139333248f},
    };
    InProcessGame game(rm_song_menu);
    int done = 0;
    for (const Sway& s : sway) {
        game.steps(s.step - done);
        done = s.step;
        const BackgroundSlot& logo = game.engine().backgrounds()[1];
        EXPECT_EQ(logo.hspeed, s.hspeed) << "step " << s.step;
        EXPECT_EQ(logo.x, s.x) << "step " << s.step;
        EXPECT_EQ(logo.y, 4.0f * s.step) << "step " << s.step;
        EXPECT_EQ(game.engine().backgrounds()[0].x, 0.0f);
    }
}

// Leaving for a song and coming back at its end: the menu starts afresh (the
// layer at rest at 0, 0) and its texts take the engine's default font, which
// the song's score display left selected.
TEST(MenuFrame, AfterASongTheSwayRestartsAndTextsUseTheDefaultFont) {
    InProcessGame game(rm_song_menu);
    game.steps(100);
    game.engine().mouse_move(200, 440);
    game.engine().mouse_button(true);
    game.steps(1);
    game.engine().mouse_button(false);
    ASSERT_EQ(game.engine().room(), rm_song_KRV_Tindlemoor);
    game.steps_until_room(rm_song_menu, 2200);
    game.steps(1);
    const std::vector<Drawn> backgrounds = game.log.of(Drawn::Kind::Background);
    ASSERT_EQ(backgrounds.size(), 2u);
    EXPECT_EQ(backgrounds[1].x, 0);
    EXPECT_EQ(backgrounds[1].y, 0);
    EXPECT_EQ(game.engine().backgrounds()[1].hspeed, 0.0384591706097126f);
    const std::vector<Drawn> texts = game.log.of(Drawn::Kind::Text);
    ASSERT_EQ(texts.size(), 12u);
    for (const Drawn& t : texts)
        EXPECT_EQ(t.font, "font_default") << t.name;
}

// Entered from the title screen, the menu's texts take font0, which the
// title screen's credit text leaves selected; so they do again after a song
// left for the title screen by its button.
TEST(MenuFrame, AfterTheTitleScreenTextsUseFont0) {
    InProcessGame game(rm_title_song_warning);
    const auto press = [&](double x, double y) {
        game.engine().mouse_move(x, y);
        game.engine().mouse_button(true);
        game.steps(1);
        game.engine().mouse_button(false);
    };
    const auto expect_font0 = [&] {
        const std::vector<Drawn> texts = game.log.of(Drawn::Kind::Text);
        ASSERT_EQ(texts.size(), 12u);
        for (const Drawn& t : texts)
            EXPECT_EQ(t.font, "font0") << t.name;
    };
    game.steps(2);
    press(100, 300);  // the uncensored title song
    ASSERT_EQ(game.engine().room(), rm_title_screen);
    game.steps(90);  // the title screen is up and drawn
    press(20, 20);
    ASSERT_EQ(game.engine().room(), rm_song_menu);
    game.steps(1);
    expect_font0();

    press(200, 180);  // song 3
    ASSERT_EQ(game.engine().room(), rm_song_Ostrevane_Pomarind);
    game.steps(30);
    press(300, 30);  // its "Title Screen" button
    ASSERT_EQ(game.engine().room(), rm_title_screen);
    game.steps(90);
    press(20, 20);
    ASSERT_EQ(game.engine().room(), rm_song_menu);
    game.steps(1);
    expect_font0();
}

}  // namespace
}  // namespace qs::test
