// The stored form of a texture page: it reads back as the very picture it
// was made from, and it is refused, before any pixel memory is taken, when
// its header is cut off, its size outside the limits or its pixels do not
// fill it exactly.
#include "engine/data/texture_page.h"

#include <gtest/gtest.h>

#include "engine/data/format.h"
#include "tests/data/fixture.h"

namespace qs {
namespace {

// A page's header followed by `pixel_bytes` bytes.
std::vector<std::uint8_t> page(std::uint32_t width, std::uint32_t height,
                               std::size_t pixel_bytes = 0) {
    std::vector<std::uint8_t> out;
    for (std::uint32_t v : {width, height}) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    out.resize(out.size() + pixel_bytes, 0x7F);
    return out;
}

TEST(TexturePage, ReadsBackAsThePictureItWasMadeFrom) {
    const Image image = test::pattern_image(13, 11, 7);
    const auto stored = texture_page::encode(image);
    std::string error;
    const auto size = texture_page::read_size(stored, format::max_total_page_pixels, error);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(size->width, 13u);
    EXPECT_EQ(size->height, 11u);
    EXPECT_TRUE(texture_page::decode(stored, *size) == image);
}

TEST(TexturePage, RefusesAPageOfTheWrongShape) {
    const struct {
        std::vector<std::uint8_t> page;
        std::uint64_t pixels_left;
        const char* error;  // empty: accepted
    } cases[] = {
        {{1, 0, 0, 0, 1, 0, 0}, 100, "header cut off (7 bytes)"},
        {page(0, 3), 100, "0 x 3 pixels is not 1 to 4096 on a side"},
        {page(4097, 1), 1u << 20, "4097 x 1 pixels is not 1 to 4096 on a side"},
        {page(1, 0xFFFFFFFF), 1u << 20, "1 x 4294967295 pixels is not 1 to 4096 on a side"},
        {page(10, 10, 400), 99, "10 x 10 pixels is more than the 99 left for the pages"},
        {page(10, 10, 399), 100, "10 x 10 pixels need 400 bytes, the page holds 399"},
        {page(10, 10, 401), 100, "10 x 10 pixels need 400 bytes, the page holds 401"},
        {page(10, 10, 400), 100, ""},
        // At the limits, refused only because its pixels are missing.
        {page(4096, 4096),
         format::max_total_page_pixels,
         "4096 x 4096 pixels need 67108864 bytes, the page holds 0"},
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
