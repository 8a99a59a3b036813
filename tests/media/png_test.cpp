// PNG output and input: pictures read back pixel for pixel in both encodings,
// other colour types widened to RGBA, and hostile or broken files refused
// with their reason before any pixel is decoded.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/media/png_read.h"
#include "engine/media/png_write.h"
#include "tests/media/temp_files.h"

namespace qs::media {
namespace {

// Every channel differs from pixel to pixel, alpha included, with a fully
// transparent pixel that still has a colour (straight alpha keeps it).
RgbaImage pattern(int width, int height) {
    RgbaImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int alpha = x == 0 && y == 0 ? 0 : 255 - 30 * x;
            for (const int value : {40 * x + 3, 90 * y + 5, x * y + 7, alpha}) {
                image.rgba.push_back(static_cast<std::uint8_t>(value));
            }
        }
    }
    return image;
}

class PngEncodings : public ::testing::TestWithParam<PngEncoding> {};

TEST_P(PngEncodings, ReadsBackPixelForPixelTheSameBytesEveryTime) {
    const RgbaImage image = pattern(5, 3);
    const std::string path =
        temp_path(GetParam() == PngEncoding::Fast ? "fast.png" : "default.png");
    std::string error;
    ASSERT_TRUE(write_png(path, image, error, GetParam())) << error;
    const std::optional<RgbaImage> back = read_png_file(path, PngLimits{}, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, image);

    std::vector<std::uint8_t> memory;
    ASSERT_TRUE(encode_png(image, memory, error, GetParam())) << error;
    EXPECT_EQ(memory, read_all(path));
    std::vector<std::uint8_t> again;
    ASSERT_TRUE(encode_png(image, again, error, GetParam())) << error;
    EXPECT_EQ(again, memory);
}

INSTANTIATE_TEST_SUITE_P(Media, PngEncodings,
                         ::testing::Values(PngEncoding::Default, PngEncoding::Fast));

TEST(PngRead, GreyAndRgbFilesComeOutAsOpaqueRgba) {
    struct Case {
        png_uint_32 format;
        std::vector<std::uint8_t> stored;  // two pixels
        std::vector<std::uint8_t> rgba;
    };
    const Case cases[] = {
        {PNG_FORMAT_GRAY, {10, 200}, {10, 10, 10, 255, 200, 200, 200, 255}},
        {PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
    };
    for (const Case& c : cases) {
        png_image png{};
        png.version = PNG_IMAGE_VERSION;
        png.width = 2;
        png.height = 1;
        png.format = c.format;
        png_alloc_size_t size = 1024;
        std::vector<std::uint8_t> file(size);
        ASSERT_TRUE(
            png_image_write_to_memory(&png, file.data(), &size, 0, c.stored.data(), 0, nullptr))
            << png.message;
        file.resize(size);
        std::string error;
        const std::optional<RgbaImage> back = read_png(file, PngLimits{}, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->rgba, c.rgba) << "format " << c.format;
    }
}

// The standard CRC-32 of PNG chunks, to forge headers that libpng accepts.
std::uint32_t crc32(const std::uint8_t* bytes, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

void put_be32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
}

// A small PNG whose header claims width x height: the pixel data is far too
// short for a large claim, so only a size check made from the header alone
// can give the size as the reason.
std::vector<std::uint8_t> claiming(std::uint32_t width, std::uint32_t height) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(encode_png(pattern(2, 2), bytes, error)) << error;
    put_be32(bytes, 16, width);  // IHDR data starts after the signature, length and type
    put_be32(bytes, 20, height);
    put_be32(bytes, 29, crc32(bytes.data() + 12, 17));
    return bytes;
}

TEST(PngRead, RefusalsSayWhy) {
    std::vector<std::uint8_t> truncated;
    std::string error;
    ASSERT_TRUE(encode_png(pattern(4, 4), truncated, error)) << error;
    truncated.resize(truncated.size() - 20);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        PngLimits limits;
        const char* reason;
    };
    const Case cases[] = {
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, {}, "not a well-formed PNG"},
        {"empty", {}, {}, "not a well-formed PNG"},
        {"cut short", truncated, {}, "not a well-formed PNG"},
        {"too wide", claiming(100000, 1), {}, "100000 x 1 pixels is larger than 4096 on a side"},
        {"too tall", claiming(2, 5), {4, 100}, "2 x 5 pixels is larger than 4 on a side"},
        {"too many pixels",
         claiming(2000, 2000),
         {4096, 1 << 20},
         "2000 x 2000 pixels is more than the 1048576 pixels allowed"},
        {"over a small budget", claiming(2, 2), {4, 3}, "is more than the 3 pixels allowed"},
    };
    for (const Case& c : cases) {
        error.clear();
        EXPECT_FALSE(read_png(c.bytes, c.limits, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_TRUE(read_png(claiming(2, 2), {2, 4}, error)) << "exactly at the limits: " << error;
    EXPECT_FALSE(read_png_file(temp_path("no_such.png"), {}, error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

TEST(PngWrite, RefusalsSayWhy) {
    RgbaImage short_buffer = pattern(2, 2);
    short_buffer.rgba.pop_back();
    struct Case {
        const char* name;
        std::string path;
        RgbaImage image;
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", temp_path("no/such/x.png"), pattern(1, 1), "No such file"},
        {"no pixels", temp_path("empty.png"), RgbaImage{}, "no pixels"},
        {"short buffer", temp_path("short.png"), short_buffer, "wrong size"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(write_png(c.path, c.image, error)) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }
}

}  // namespace
}  // namespace qs::media
