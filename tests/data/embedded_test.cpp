// The block embedded in the binary: it loads whole, and the loaded data holds
// the game's tables with their pictures and sounds decoded.
#include <gtest/gtest.h>

#include "engine/data/embedded.h"
#include "engine/data/loader.h"
#include "resource_ids.h"

namespace qs {
namespace {

TEST(EmbeddedBlock, LoadsWithEveryResource) {
    std::string error;
    const auto data = load_game_data(embedded_game_data(), error);
    // Stops the test here if loading failed, since everything below dereferences `data`.
    ASSERT_TRUE(data) << error;
    // The counts come from the resource id header, so this catches ids and embedded data that have
    // drifted apart.
    EXPECT_EQ(data->objects.size(), std::size_t(resource_count_objects));
    EXPECT_EQ(data->sprites.size(), std::size_t(resource_count_sprites));
    EXPECT_EQ(data->rooms.size(), std::size_t(resource_count_rooms));
    for (const Sprite& s : data->sprites) {
        ASSERT_FALSE(s.frames.empty()) << s.name;
        for (const Image& frame : s.frames) {
            EXPECT_EQ(frame.width, s.width) << s.name;
            // Four bytes per pixel: a 32 by 32 frame needs 4096. The cast on the first factor
            // makes the whole product a std::size_t.
            EXPECT_EQ(frame.rgba.size(), std::size_t(s.width) * s.height * 4) << s.name;
        }
    }
    for (const Background& b : data->backgrounds)
        EXPECT_GT(b.image.width, 0) << b.name;
    for (int lane_sound : {snd_Q, snd_W, snd_E, snd_R, snd_K_R_V_}) {
        // at() throws for an id beyond the table, so a wrong id fails the test instead of reading
        // out of bounds.
        const Sound& s = data->sounds.at(static_cast<std::size_t>(lane_sound));
        EXPECT_EQ(s.sample_rate, 44100) << s.name;
        EXPECT_FALSE(s.samples.empty()) << s.name;
    }
    EXPECT_GT(data->default_font.line_height, 0);
    EXPECT_EQ(data->fonts.at(font1_big_).name, "font1_big_");
}

TEST(EmbeddedBlock, ChantIsTheStatedLength) {
    std::string error;
    const auto data = load_game_data(embedded_game_data(), error);
    ASSERT_TRUE(data) << error;
    const Sound& chant = data->sounds.at(snd_K_R_V_);
    EXPECT_EQ(chant.channels, 2);
    // The samples of both channels are counted together: 2 * 92926 = 185852. At the 44100 per
    // second checked above, that is about 2.1 seconds.
    EXPECT_EQ(chant.samples.size(), 2u * 92926u);
}

}  // namespace
}  // namespace qs
