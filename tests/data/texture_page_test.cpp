// The stored form of a texture page: it decodes to the very picture it was
// made from, and its header is refused, before any pixel memory is taken,
// when cut off or of a size outside the limits.
#include "engine/data/texture_page.h"

#include <gtest/gtest.h>

#include "engine/data/format.h"
#include "tests/data/fixture.h"

namespace qs {
namespace {

std::vector<std::uint8_t> header(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t v : {width, height}) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    return out;
}

TEST(TexturePage, DecodesToThePictureItWasMadeFrom) {
    // A flat run compresses to a few bytes, the pattern hardly at all: both must come back.
    Image flat{300, 7, std::vector<std::uint8_t>(300 * 7 * 4, 0x80)};
    for (const Image& image : {test::pattern_image(13, 11, 7), flat}) {
        const auto stored = texture_page::encode(image);
        std::string error;
        const auto size = texture_page::read_size(stored, format::max_total_page_pixels, error);
        ASSERT_TRUE(size) << error;
        EXPECT_EQ(size->width, std::uint32_t(image.width));
        EXPECT_EQ(size->height, std::uint32_t(image.height));
        Image back;
        ASSERT_TRUE(texture_page::decode(stored, *size, back, error)) << error;
        EXPECT_TRUE(back == image);
    }
}

TEST(TexturePage, RefusesHeadersOutsideTheLimits) {
    const struct {
        std::vector<std::uint8_t> page;
        std::uint64_t pixels_left;
        const char* error;  // empty: accepted
    } cases[] = {
        {{1, 0, 0, 0, 1, 0, 0}, 100, "header cut off (7 bytes)"},
        {header(0, 3), 100, "0 x 3 pixels is not 1 to 4096 on a side"},
        {header(4097, 1), 1u << 20, "4097 x 1 pixels is not 1 to 4096 on a side"},
        {header(1, 0xFFFFFFFF), 1u << 20, "1 x 4294967295 pixels is not 1 to 4096 on a side"},
        {header(10, 10), 99, "10 x 10 pixels is more than the 99 left for the pages"},
        {header(10, 10), 100, ""},
        {header(4096, 4096), format::max_total_page_pixels, ""},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto size = texture_page::read_size(c.page, c.pixels_left, error);
        EXPECT_EQ(bool(size), *c.error == '\0') << c.error;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace qs
