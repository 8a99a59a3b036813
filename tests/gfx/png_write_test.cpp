// PNG output: what is written reads back as the same pixels, and failures say why.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/gfx/png_write.h"
#include "tests/gfx/pictures.h"

namespace qs {
namespace {

// Writes small pictures with write_png into the temporary folder and reads them back through
// libpng's own simplified API, so the check does not lean on an engine reader. The path helper
// puts the process id into each name, which keeps test processes running side by side off each
// other's files.
std::filesystem::path scratch_file(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("qs_png_test_" + std::to_string(getpid()) + "_" + name);
}

TEST(PngWrite, ReadsBackPixelForPixel) {
    const Image image = test::make_image(5, 3, [](int x, int y) {
        // The largest values are 200, 200 and 255, so nothing wraps in a byte; alpha falls from
        // 255 to 95, so a writer that multiplied colour by alpha would be caught.
        return test::Pixel{static_cast<std::uint8_t>(50 * x), static_cast<std::uint8_t>(100 * y), 7,
                           static_cast<std::uint8_t>(255 - 40 * x)};
    });
    const std::filesystem::path path = scratch_file("roundtrip.png");
    std::string error;
    ASSERT_TRUE(write_png(path.string(), image, error)) << error;

    png_image read{};
    read.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&read, path.string().c_str())) << read.message;
    // Set after the header is read and before PNG_IMAGE_SIZE, which depends on it: 5 x 3 x 4 = 60
    // bytes.
    read.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(read));
    ASSERT_TRUE(png_image_finish_read(&read, nullptr, pixels.data(), 0, nullptr)) << read.message;
    EXPECT_EQ(read.width, 5u);
    EXPECT_EQ(read.height, 3u);
    EXPECT_EQ(pixels, image.rgba);
    std::filesystem::remove(path);
}

TEST(PngWrite, FailuresNameThePath) {
    const Image image = test::make_image(1, 1, [](int, int) { return test::rgb(1, 2, 3); });
    // The parent folder is never created, so the file cannot be opened.
    const std::string missing_dir = (scratch_file("no_such_dir") / "frame.png").string();
    std::string error;
    EXPECT_FALSE(write_png(missing_dir, image, error));
    EXPECT_NE(error.find(missing_dir), std::string::npos) << error;

    Image empty;
    error.clear();
    EXPECT_FALSE(write_png(scratch_file("empty.png").string(), empty, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace qs
