// Checks the front end's committed pictures and chant against the resource
// tables: every frame of every front-end sprite and both front-end
// backgrounds exist with the table's size and frame count, show something,
// and their visible pixels fill the collision box; the three logo letters
// never overlap and together make the white logo; the opaque buttons and the
// pink ground have no transparent pixel; the chant is 16-bit PCM at 44,100 Hz
// with the length the intro times it to, and not silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/media/png_read.h"

namespace {

// Root of the paths these tests open, so they do not depend on the directory the tests are started
// from. The build must define QS_REPO_ROOT as something a path can be made from.
const std::filesystem::path repo_root = QS_REPO_ROOT;

// A decoded PNG as 8-bit RGBA.
struct Rgba {
    // Pixels lie row by row from the top, four bytes each, with alpha as the fourth. In a picture
    // 200 wide, the alpha of (93, 88) is at (88 * 200 + 93) * 4 + 3 = 70775.
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    // Does no range check: x and y must lie inside the picture.
    std::uint8_t alpha(int x, int y) const {
        return pixels[(static_cast<std::size_t>(y) * width + x) * 4 + 3];
    }
};

// Gives nullopt when the file cannot be read or decoded. The decoder's error text is dropped, so
// callers name the path in their own failure message or trace.
std::optional<Rgba> read_png(const std::filesystem::path& path) {
    std::string error;
    std::optional<qs::media::RgbaImage> image = qs::media::read_png_file(path.string(), {}, error);
    if (!image) {
        return std::nullopt;
    }
    return Rgba{image->width, image->height, std::move(image->rgba)};
}

// An inclusive box of pixels; right < left when nothing is in it.
struct Box {
    // Both edges belong to the box, so a single pixel has left equal to right, and the width is
    // right - left + 1.
    int left, top, right, bottom;
    bool operator==(const Box&) const = default;
};

// Lets a failed comparison print a box as "93,88-199,199" instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << b.left << "," << b.top << "-" << b.right << "," << b.bottom;
}

// The extent of the pixels with any opacity.
Box visible_extent(const Rgba& image) {
    // Starts inside out, so the first visible pixel sets all four edges. If there is none, right
    // stays -1 and left stays at the width, which is the empty box that callers test for.
    Box box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (image.alpha(x, y) > 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    return box;
}

// A resource table row by column name; the names come from the "# index ..." line.
using Row = std::map<std::string, std::string>;

// Returns the rows keyed by their "name" column; if a name occurs twice, the later row wins. The
// header must come before the rows, because cells are matched to columns by position.
std::map<std::string, Row> read_table(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<std::string> columns;
    std::map<std::string, Row> rows;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> fields;
        // Splitting is on any whitespace, so a cell may be neither blank nor contain a space:
        // either would shift the later cells into the wrong columns.
        std::stringstream split(line.front() == '#' ? line.substr(1) : line);
        std::string field;
        while (split >> field) {
            fields.push_back(field);
        }
        if (line.front() == '#') {
            // Other lines starting with # are plain comments. Only the first one whose first word
            // is "index" names the columns.
            if (columns.empty() && !fields.empty() && fields.front() == "index") {
                columns = fields;
            }
            continue;
        }
        Row row;
        // Stops at the shorter of the two lists: surplus cells are ignored, and columns without a
        // cell stay absent from the row.
        for (std::size_t i = 0; i < fields.size() && i < columns.size(); ++i) {
            row[columns[i]] = fields[i];
        }
        rows[row["name"]] = row;
    }
    return rows;
}

// A missing column gives -1, which no frame count, size or filled box edge can equal, so the
// checks fail rather than pass by accident. Text that is not a number gives 0.
int number(const Row& row, const std::string& column) {
    const auto it = row.find(column);
    return it == row.end() ? -1 : std::atoi(it->second.c_str());
}

// Frames are counted from 0: frame 0 of spr_button is resources/sprites/spr_button_0.png.
std::filesystem::path frame_path(const std::string& sprite, int frame) {
    return repo_root / "resources" / "sprites" / (sprite + "_" + std::to_string(frame) + ".png");
}

// The front end's sprites: those of the title-song room, the intro, the title
// screen, its picture cycle and the song menu.
const std::vector<std::string> front_end_sprites{"spr_button",
                                                 "spr_button_preorder",
                                                 "spr_christmas_wreath",
                                                 "spr_additional_content",
                                                 "spr_title",
                                                 "spr_KRV_logo",
                                                 "spr_KRV_logo_K",
                                                 "spr_KRV_logo_R",
                                                 "spr_KRV_logo_V",
                                                 "spr_title_krv_pixelised",
                                                 "spr_title_presents",
                                                 "spr_ostrevane",
                                                 "spr_karaoke_chicks",
                                                 "spr_brindlemay",
                                                 "spr_dunmerel",
                                                 "spr_velloran",
                                                 "spr_brackenfold_girl"};

// The parameter is a sprite's name, so each sprite passes or fails as a test of its own.
class FrontEndSprite : public ::testing::TestWithParam<std::string> {};

TEST_P(FrontEndSprite, FramesMatchTheTableAndFillTheBox) {
    const auto table = read_table(repo_root / "resources" / "sprites.tsv");
    const auto found = table.find(GetParam());
    ASSERT_NE(found, table.end()) << GetParam() << " is not in sprites.tsv";
    const Row& row = found->second;
    const int frames = number(row, "frames");
    ASSERT_GE(frames, 1);
    // With frames numbered from 0, the count itself is the first number that must not exist: a
    // table count of 2 allows _0 and _1 but not _2.
    EXPECT_FALSE(std::filesystem::exists(frame_path(GetParam(), frames)))
        << "a frame beyond the table's count";
    // Grows to the union of the frames' extents. The large start values lose to any real left or
    // top edge in the first min.
    Box uni{1 << 20, 1 << 20, -1, -1};
    int width = -1;
    int height = -1;
    for (int f = 0; f < frames; ++f) {
        const auto image = read_png(frame_path(GetParam(), f));
        ASSERT_TRUE(image) << frame_path(GetParam(), f) << " is missing or not a PNG";
        if (f == 0) {
            width = image->width;
            height = image->height;
        }
        EXPECT_EQ(image->width, width) << "frame " << f << " differs in size from frame 0";
        EXPECT_EQ(image->height, height) << "frame " << f << " differs in size from frame 0";
        // The size columns are optional in the table; without them the frames are only compared
        // with frame 0.
        if (row.count("width") != 0) {
            EXPECT_EQ(image->width, number(row, "width")) << "frame " << f;
            EXPECT_EQ(image->height, number(row, "height")) << "frame " << f;
        }
        const Box extent = visible_extent(*image);
        ASSERT_LE(extent.left, extent.right) << "frame " << f << " is empty";
        uni = Box{std::min(uni.left, extent.left),
                  std::min(uni.top, extent.top),
                  std::max(uni.right, extent.right),
                  std::max(uni.bottom, extent.bottom)};
    }
    const Box box{number(row, "bbox_left"),
                  number(row, "bbox_top"),
                  number(row, "bbox_right"),
                  number(row, "bbox_bottom")};
    // The box belongs to the whole sprite, not to one frame: if frame 0 spans columns 2-10 and
    // frame 1 spans 4-14, the table must say 2-14.
    EXPECT_EQ(uni, box) << "the visible pixels do not fill the collision box";
}

// The sprite name becomes the end of the test's name. GoogleTest accepts only letters, digits and
// underscores there, and each name once, so a new entry in the list must keep to that.
INSTANTIATE_TEST_SUITE_P(Pictures, FrontEndSprite, ::testing::ValuesIn(front_end_sprites),
                         [](const auto& param_info) { return param_info.param; });

TEST(FrontEndBackground, PicturesMatchTheTable) {
    const auto table = read_table(repo_root / "resources" / "backgrounds.tsv");
    for (const std::string name : {"bg_tamblewick_logo", "bg_pink"}) {
        SCOPED_TRACE(name);
        const auto found = table.find(name);
        ASSERT_NE(found, table.end());
        const auto image = read_png(repo_root / "resources" / "backgrounds" / (name + ".png"));
        ASSERT_TRUE(image);
        if (found->second.count("width") != 0) {
            EXPECT_EQ(image->width, number(found->second, "width"));
            EXPECT_EQ(image->height, number(found->second, "height"));
        }
        const Box extent = visible_extent(*image);
        EXPECT_LE(extent.left, extent.right) << "empty";
    }
    // The label's logo sits in the tile's lower right corner, 107 x 112.
    const auto logo = read_png(repo_root / "resources" / "backgrounds" / "bg_tamblewick_logo.png");
    ASSERT_TRUE(logo);
    // Edges are inclusive: 199 - 93 + 1 = 107 wide and 199 - 88 + 1 = 112 high. Moving the logo by
    // one pixel fails this.
    EXPECT_EQ(visible_extent(*logo), (Box{93, 88, 199, 199}));
}

TEST(FrontEndPictures, OpaquePicturesHaveNoTransparentPixel) {
    const std::vector<std::filesystem::path> opaque{
        frame_path("spr_button", 0),
        frame_path("spr_button_preorder", 0),
        repo_root / "resources" / "backgrounds" / "bg_pink.png"};
    for (const auto& path : opaque) {
        SCOPED_TRACE(path.string());
        const auto image = read_png(path);
        ASSERT_TRUE(image);
        int transparent = 0;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                // Counts instead of asserting per pixel, so a bad picture gives one failure with
                // the number of pixels. Anything below full opacity counts, even 254.
                transparent += image->alpha(x, y) != 255 ? 1 : 0;
            }
        }
        EXPECT_EQ(transparent, 0);
    }
}

TEST(FrontEndPictures, LettersAreDisjointAndMakeTheLogo) {
    // Letter frame f corresponds to logo frame 1 - f (logo: dark first, letters: white first).
    for (int letter_frame : {0, 1}) {
        SCOPED_TRACE(letter_frame);
        const auto k = read_png(frame_path("spr_KRV_logo_K", letter_frame));
        const auto r = read_png(frame_path("spr_KRV_logo_R", letter_frame));
        const auto v = read_png(frame_path("spr_KRV_logo_V", letter_frame));
        const auto logo = read_png(frame_path("spr_KRV_logo", 1 - letter_frame));
        ASSERT_TRUE(k && r && v && logo);
        int overlaps = 0;
        int mismatches = 0;
        for (int y = 0; y < logo->height; ++y) {
            for (int x = 0; x < logo->width; ++x) {
                // Each comparison adds 0 or 1, so this is the number of letters with any opacity
                // here, faint edges included.
                const int covered =
                    (k->alpha(x, y) > 0) + (r->alpha(x, y) > 0) + (v->alpha(x, y) > 0);
                overlaps += covered > 1 ? 1 : 0;
                const int sum = k->alpha(x, y) + r->alpha(x, y) + v->alpha(x, y);
                // Only opacity is compared, not colour. A difference of 1 is tolerated: 128
                // against 127 passes, 130 against 128 is a mismatch.
                mismatches += std::abs(sum - logo->alpha(x, y)) > 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(overlaps, 0) << "pixels that two letters cover";
        EXPECT_EQ(mismatches, 0) << "logo pixels that the letters do not make";
    }
}

// Reads a little-endian number of up to four bytes, highest byte first: 44 AC 00 00 in hex gives
// 0xAC44 = 44100. The cast to an unsigned byte keeps a char such as 0xAC from being sign-extended
// over the higher bits. The caller must make sure the bytes exist.
std::uint32_t le(const std::vector<char>& bytes, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

TEST(FrontEndChant, IsPcmOfTheIntrosLengthAndAudible) {
    std::ifstream file(repo_root / "resources" / "sounds" / "snd_K_R_V_.wav", std::ios::binary);
    ASSERT_TRUE(file);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
    // The smallest plain PCM file has 12 bytes of RIFF header, 24 of format chunk and 8 of data
    // chunk header.
    ASSERT_GE(bytes.size(), 44u);
    ASSERT_EQ(std::string(bytes.data(), 4), "RIFF");
    ASSERT_EQ(std::string(bytes.data() + 8, 4), "WAVE");
    std::size_t at = 12;
    std::uint32_t channels = 0;
    std::uint32_t rate = 0;
    std::uint32_t bits = 0;
    std::uint32_t format = 0;
    std::size_t data = 0;
    std::uint32_t data_size = 0;
    // Walks the chunks by their sizes, since others may stand before or between the two needed
    // here. Eight bytes must remain for a chunk's tag and size.
    while (at + 8 <= bytes.size()) {
        const std::string tag(bytes.data() + at, 4);
        const std::uint32_t size = le(bytes, at + 4, 4);
        if (tag == "fmt ") {
            format = le(bytes, at + 8, 2);
            channels = le(bytes, at + 10, 2);
            rate = le(bytes, at + 12, 4);
            bits = le(bytes, at + 22, 2);
        } else if (tag == "data") {
            data = at + 8;
            data_size = size;
        }
        // RIFF pads a chunk of odd size with one byte that its size leaves out: a size of 5 moves
        // on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    EXPECT_EQ(format, 1u);
    EXPECT_EQ(rate, 44100u);
    EXPECT_EQ(bits, 16u);
    ASSERT_TRUE(channels == 1 || channels == 2);
    // Still 0 means no data chunk was found, as a real one cannot start before byte 20.
    ASSERT_NE(data, 0u);
    ASSERT_LE(data + data_size, bytes.size());
    // A sample takes two bytes per channel, so the data is 185852 bytes in mono or 371704 in
    // stereo, about 2.1 seconds either way.
    EXPECT_EQ(data_size / (2 * channels), 92926u) << "the chant lasts 63 steps";
    int peak = 0;
    for (std::size_t i = data; i + 1 < data + data_size; i += 2) {
        // The 16-bit cast restores the sign, so 0xFFFF counts as -1 and not 65535. Widening to int
        // before abs lets -32768 become 32768.
        peak =
            std::max(peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le(bytes, i, 2)))));
    }
    EXPECT_GT(peak, 8000) << "the chant is close to silent";
}

}  // namespace
