// Round trip: the fixture source tree is packed and loaded again; the loaded
// data must equal what the packer read, and what the packer read must hold
// the values written into the fixture's files.
#include <gtest/gtest.h>

#include "engine/data/game_data.h"
#include "engine/data/loader.h"
#include "tests/data/fixture.h"
#include "tools/packer/block_writer.h"
#include "tools/packer/sources.h"

namespace qs {
namespace {

// Reading, writing and loading run as one chain, each step dereferencing the result of the one
// before. The checks between them are ASSERTs because going on after a failure would dereference
// an empty result. The reader's message is streamed in so that a failure says which source was
// refused.
TEST(RoundTrip, FixturePacksAndLoadsUnchanged) {
    test::TempDir dir;
    test::write_fixture(dir.path());
    std::string error;
    const auto sources = read_sources(dir.path(), error);
    ASSERT_TRUE(sources) << error;
    const auto block = write_game_data(*sources, error);
    ASSERT_TRUE(block) << error;
    const auto loaded = load_game_data(*block, error);
    ASSERT_TRUE(loaded) << error;

    // Compared member by member, so a failure names the table that changed. A member added to
    // GameData is covered here only once it gets a line of its own.
    EXPECT_TRUE(loaded->options == sources->options);
    EXPECT_TRUE(loaded->sprites == sources->sprites);
    EXPECT_TRUE(loaded->backgrounds == sources->backgrounds);
    EXPECT_TRUE(loaded->paths == sources->paths);
    EXPECT_TRUE(loaded->fonts == sources->fonts);
    EXPECT_TRUE(loaded->default_font == sources->default_font);
    EXPECT_TRUE(loaded->sounds == sources->sounds);
    EXPECT_TRUE(loaded->objects == sources->objects);
    EXPECT_TRUE(loaded->rooms == sources->rooms);
}

// A picture whose pixels do not fill its size would be stored as a page the
// loader refuses: the writer refuses it first.
TEST(RoundTrip, WriterRefusesAPictureOfTheWrongSize) {
    GameData data = test::small_game_data();
    // One byte less is enough: the picture keeps its width and height, so its bytes no longer come
    // to four per pixel.
    data.backgrounds[0].image.rgba.pop_back();
    std::string error;
    EXPECT_FALSE(write_game_data(data, error));
    // The background is index 0 in its own table but page 3 here, so the number in the message is
    // not the background's index.
    EXPECT_EQ(error, "page 3: the picture has no pixels or the wrong size");
}

// The test above would still pass if the reader misread a value, since both sides would hold the
// same mistake. Here the loaded data is held against literals, which have to change together with
// what write_fixture writes.
TEST(RoundTrip, LoadedValuesAreThoseOfTheSourceFiles) {
    test::TempDir dir;
    test::write_fixture(dir.path());
    std::string error;
    const auto sources = read_sources(dir.path(), error);
    ASSERT_TRUE(sources) << error;
    const auto block = write_game_data(*sources, error);
    ASSERT_TRUE(block) << error;
    const auto d = load_game_data(*block, error);
    ASSERT_TRUE(d) << error;

    EXPECT_EQ(d->options.name, "Fixture");
    EXPECT_EQ(d->options.caption, "Fixture game");
    EXPECT_EQ(d->options.first_room, 1);
    EXPECT_TRUE(d->options.sizeable);
    EXPECT_FALSE(d->options.minimise_box);
    EXPECT_FALSE(d->options.show_cursor);
    using Setting = std::pair<std::string, std::string>;
    EXPECT_EQ(
        d->options.settings,
        (std::vector<Setting>{{"home_page", "https://www.example.com/"}, {"motto", "keep_going"}}));

    ASSERT_EQ(d->sprites.size(), 2u);
    const Sprite& flag = d->sprites[1];
    EXPECT_EQ(flag.name, "spr_flag");
    // Eight numbers in one vector, so a single failure prints them all. The box's right 3 and
    // bottom 4 are the last column and row of a 4 x 5 picture, counted from 0.
    EXPECT_EQ(std::vector<int>({flag.width,
                                flag.height,
                                flag.origin_x,
                                flag.origin_y,
                                flag.bbox_left,
                                flag.bbox_top,
                                flag.bbox_right,
                                flag.bbox_bottom}),
              std::vector<int>({4, 5, 2, 3, 1, 0, 3, 4}));
    ASSERT_EQ(flag.frames.size(), 2u);
    EXPECT_TRUE(flag.frames[0] == test::pattern_image(4, 5, 2));
    EXPECT_TRUE(flag.frames[1] == test::pattern_image(4, 5, 3));
    EXPECT_TRUE(d->backgrounds.at(0).image == test::pattern_image(8, 4, 4));

    ASSERT_EQ(d->paths.size(), 1u);
    EXPECT_TRUE(d->paths[0].smooth);
    EXPECT_TRUE(d->paths[0].closed);
    EXPECT_TRUE(d->paths[0].points == std::vector<PathPoint>({{-224, 90, 100}, {208.5, -90, 50}}));

    ASSERT_EQ(d->sounds.size(), 3u);
    EXPECT_EQ(d->sounds[0].kind, SoundKind::Embedded);
    EXPECT_TRUE(d->sounds[0].samples.empty());
    // Compared exactly with a double: 0.28 rounded to a float on the way would no longer be equal.
    EXPECT_EQ(d->sounds[1].volume, 0.28);
    EXPECT_EQ(d->sounds[1].channels, 2);
    EXPECT_EQ(d->sounds[1].sample_rate, 44100);
    EXPECT_EQ(d->sounds[1].samples, test::fixture_samples());
    EXPECT_EQ(d->sounds[2].kind, SoundKind::Streamed);
    EXPECT_EQ(d->sounds[2].file, "songs_tune.ogg");
    EXPECT_EQ(d->sounds[2].volume, 0.18);

    ASSERT_EQ(d->objects.size(), 3u);
    EXPECT_TRUE(d->objects[0] == (ObjectDef{"obj_a", 0, false, true, -3, false, -1, -1}));
    // The parent is object 2, which comes after obj_b in the table, so an object may name a parent
    // listed further down.
    EXPECT_TRUE(d->objects[1] == (ObjectDef{"obj_b", 1, true, false, 2, true, 2, 0}));

    ASSERT_EQ(d->rooms.size(), 2u);
    const Room& first = d->rooms[0];
    EXPECT_EQ(first.caption, "Hello there");
    EXPECT_EQ(first.colour, 12632256u);
    const BackgroundSlot& slot = first.backgrounds[0];
    EXPECT_TRUE(slot.visible && slot.tile_y && !slot.tile_x && !slot.foreground);
    EXPECT_EQ(slot.background, 0);
    EXPECT_EQ(slot.y, 32.0f);
    EXPECT_EQ(slot.vspeed, 6.0f);
    // An unused slot holds -1, because 0 is a real background index.
    EXPECT_EQ(first.backgrounds[1].background, -1);
    ASSERT_EQ(first.instances.size(), 2u);
    // The last number is 0x78FFFFFF: all 32 bits are compared, so the top byte has to survive as
    // well.
    EXPECT_TRUE(first.instances[1] ==
                (RoomInstance{100001, 1, 208, 550, 0.4f, 1.25f, -25, 2030043135u}));
    const Room& second = d->rooms[1];
    EXPECT_EQ(second.caption, "");
    EXPECT_EQ(second.speed, 60);
    EXPECT_TRUE(second.persistent);
    EXPECT_FALSE(second.draw_colour);
    EXPECT_EQ(second.instances.at(0).colour, 0x64FFFFFFu);

    EXPECT_EQ(d->fonts.at(0).name, "font_small");
    EXPECT_EQ(d->fonts.at(0).face, "Liberation Sans");
    EXPECT_EQ(d->default_font.name, "font_default");
    // One glyph for each character from 32 to 126, both included: 126 - 32 + 1 = 95.
    EXPECT_EQ(d->default_font.glyphs.size(), 95u);
}

}  // namespace
}  // namespace qs
