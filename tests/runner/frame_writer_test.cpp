// The frame writer: every queued frame reaches its file with its pixels, and
// of several failing frames the earliest is the one reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/media/png_read.h"
#include "engine/runner/frame_writer.h"
#include "tests/scratch_root.h"

namespace qs {
namespace {

std::filesystem::path fresh_dir(const std::string& name) {
    const std::filesystem::path dir = test::scratch_root() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// A frame whose pixels tell it apart from the others.
Image frame(int n) {
    Image image;
    image.width = 7;
    image.height = 5;
    for (int i = 0; i < 7 * 5; ++i) {
        for (const int v : {n * 3 + i, 255 - n, i * 7 % 256, 255}) {
            image.rgba.push_back(static_cast<std::uint8_t>(v));
        }
    }
    return image;
}

TEST(FrameWriter, WritesEveryFrameWithItsPixels) {
    const std::filesystem::path dir = fresh_dir("frame_writer");
    constexpr int frames = 40;
    {
        FrameWriter writer(3);
        std::string error;
        for (int n = 0; n < frames; ++n) {
            // The source is overwritten at once, as the canvas is by the next step.
            Image source = frame(n);
            ASSERT_TRUE(writer.write((dir / (std::to_string(n) + ".png")).string(), source, error))
                << error;
            source.rgba.assign(source.rgba.size(), 0);
        }
        ASSERT_TRUE(writer.finish(error)) << error;
    }
    for (int n = 0; n < frames; ++n) {
        std::string error;
        const auto back =
            media::read_png_file((dir / (std::to_string(n) + ".png")).string(), {}, error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(*back, frame(n)) << "frame " << n;
    }
}

TEST(FrameWriter, TheEarliestFailingFrameIsReported) {
    const std::filesystem::path dir = fresh_dir("frame_writer_fault");
    FrameWriter writer(4);
    std::string error;
    bool accepted = true;
    for (int n = 0; n < 12 && accepted; ++n) {
        // Frames 5 and 8 go to a folder that does not exist.
        const std::filesystem::path path =
            (n == 5 || n == 8 ? dir / "missing" : dir) / (std::to_string(n) + ".png");
        accepted = writer.write(path.string(), frame(n), error);
    }
    if (accepted) {
        EXPECT_FALSE(writer.finish(error));
    }
    EXPECT_EQ(error.rfind((dir / "missing" / "5.png").string() + ": ", 0), 0u) << error;
    for (int n = 0; n < 5; ++n) {
        EXPECT_TRUE(std::filesystem::exists(dir / (std::to_string(n) + ".png"))) << n;
    }
    // Once failed, it takes no more frames.
    EXPECT_FALSE(writer.write((dir / "late.png").string(), frame(0), error));
}

}  // namespace
}  // namespace qs
