// The loader's refusals: a valid block from small_game_data is damaged in one
// place per case, and the loader must refuse it with the one line that names
// the chunk and the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "engine/data/loader.h"
#include "tests/data/fixture.h"
#include "tools/packer/block_writer.h"

namespace qs {
namespace {

using Block = std::vector<std::uint8_t>;

// Packs small_game_data anew on each call, so a test can damage its copy without affecting another
// test. The offsets used below hold for the layout write_game_data produces.
Block valid_block() {
    std::string error;
    auto block = write_game_data(test::small_game_data(), error);
    EXPECT_TRUE(block) << error;
    return *block;
}

// Offset of the payload of chunk `tag`.
std::size_t payload(const Block& b, const char* tag) {
    // The walk starts after the outer 8-byte header. A chunk is a 4-byte tag, a 4-byte size and
    // the payload, so one at 8 with size 20 has its payload at 16 and the next chunk at 36. The
    // size field therefore sits at payload - 4 and the tag at payload - 8, which several damage
    // cases rely on.
    std::size_t pos = 8;
    while (pos + 8 <= b.size()) {
        std::uint32_t size = 0;
        std::memcpy(&size, &b[pos + 4], 4);
        if (std::memcmp(&b[pos], tag, 4) == 0)
            return pos + 8;
        pos += 8 + size;
    }
    // The search result is used as an offset straight away, so a missing tag is recorded as a test
    // failure here, where its name is known.
    ADD_FAILURE() << "no chunk " << tag;
    return 0;
}

// memcpy reads the value at whatever alignment it has, in the machine's own byte order. The caller
// must keep at + 4 within the block, since nothing here checks it; the same goes for put32.
std::uint32_t get32(const Block& b, std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, &b[at], 4);
    return v;
}
void put32(Block& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }

// True when `text` is `pattern` with each "..." standing for any run of characters.
bool matches(const std::string& text, const std::string& pattern) {
    // `at` is the end of the text matched so far and `from` the start of the next piece of the
    // pattern. For "ROOM: 3 x" against "ROOM: ... x", the piece "ROOM: " moves them to 6 and 9,
    // and the last piece " x" is then compared with the end of the text.
    std::size_t at = 0, from = 0;
    bool anchored = true;
    while (true) {
        const std::size_t dots = pattern.find("...", from);
        const std::string piece =
            pattern.substr(from, dots == std::string::npos ? std::string::npos : dots - from);
        if (dots == std::string::npos) {
            // Without a wildcard before it, the last piece is the whole pattern, so the text must
            // equal it exactly.
            if (anchored)
                return text.substr(at) == piece;
            // The last piece must end the text, not merely occur in it. The length test stops it
            // from reusing characters already matched: "aba" does not match "ab...ba", because 3
            // is less than 2 + 2. A pattern ending in dots leaves an empty piece, which fits
            // whatever is left.
            return text.size() >= at + piece.size() &&
                   text.compare(text.size() - piece.size(), piece.size(), piece) == 0;
        }
        // The first piece must stand at the start of the text. Later ones take their earliest
        // occurrence, which leaves the most text for the pieces after them, so no backtracking is
        // needed.
        const std::size_t found =
            anchored ? (text.compare(at, piece.size(), piece) == 0 ? at : std::string::npos)
                     : text.find(piece, at);
        if (found == std::string::npos)
            return false;
        at = found + piece.size();
        from = dots + 3;
        anchored = false;
    }
}

TEST(Matches, WildcardPattern) {
    EXPECT_TRUE(matches("ROOM: 3 x", "ROOM: ... x"));
    EXPECT_TRUE(matches("ROOM: abc", "ROOM: ..."));
    EXPECT_FALSE(matches("ROOM: abc", "ROOM: abd"));
    EXPECT_FALSE(matches("XROOM: abc", "ROOM: ..."));
    EXPECT_FALSE(matches("ROOM: abc y", "ROOM: ... x"));
}

// One row of the table below. `damage` edits the block in place and may also change its length.
// `name` becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct Refusal {
    const char* name;
    std::function<void(Block&)> damage;
    std::string message;  // the whole line, or its start when it ends in "..."
};

class LoaderRefusal : public ::testing::TestWithParam<Refusal> {};

// Whether the pixels and samples are kept or dropped, the same fault is told.
TEST_P(LoaderRefusal, NamesTheChunkAndTheFault) {
    Block b = valid_block();
    GetParam().damage(b);
    for (const auto& [pixels, samples] :
         {std::pair{Pixels::Keep, Samples::Keep}, std::pair{Pixels::Drop, Samples::Drop}}) {
        std::string error;
        const auto data = load_game_data(b, error, pixels, samples);
        EXPECT_FALSE(data);
        EXPECT_TRUE(matches(error, GetParam().message)) << error;
        // Names taken from the block can hold line breaks, as one case below arranges, and the
        // message must still be a single line.
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

// Where the stored page 0 (sprite 0's first frame, 4 x 5) starts: its width, then its height.
std::size_t page_0(const Block& b) { return get32(b, payload(b, "TXTR") + 4); }

// Where instance n of room 0 starts (its id, then its object): after the room count, 32 bytes
// of settings, 8 slots of 24 and the instance count.
std::size_t room_0_instance(const Block& b, std::size_t n) {
    // The fixed part comes to 4 + 32 + 192 + 4 = 232 bytes, so instance 0 starts 232 bytes into
    // the payload and instance 1 at 264.
    return payload(b, "ROOM") + 4 + 32 + 8 * 24 + 4 + 32 * n;
}

// Sprite 0's record starts at SPRT + 4; its fields follow the name.
constexpr std::size_t sprite_width = 4, sprite_bbox_right = 4 * 7, sprite_frames = 4 * 10;
// Object 0's record starts at OBJT + 4.
constexpr std::size_t object_sprite = 4, object_visible = 8, object_parent = 24;

// Records start 4 bytes into a payload, after the count. The page cases follow from 4 x 5 pixels
// of 4 bytes, which is 80 behind an 8-byte header: shortening the stored size by one leaves 79,
// height 6 would need 96 and height 4 just 64, and both too few and too many bytes are refused.
const Refusal refusals[] = {
    {"bad_magic", [](Block& b) { b[0] = 'X'; }, "FORM: bad magic (not a game-data block)"},
    {"empty_block", [](Block& b) { b.clear(); }, "FORM: bad magic (not a game-data block)"},
    {"block_truncated", [](Block& b) { b.pop_back(); }, "FORM: size ... does not match..."},
    {"chunk_past_the_end",
     [](Block& b) {
         // One extra byte overruns the block only while ROOM is its last chunk; with another chunk
         // behind it, this case would meet a different fault.
         put32(b, payload(b, "ROOM") - 4, get32(b, payload(b, "ROOM") - 4) + 1);
         // The outer size must agree with the real length, or the FORM check would refuse the
         // block before ROOM is looked at.
         put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
     },
     "ROOM: chunk of ... runs past the end of the block"},
    {"unknown_chunk",
     [](Block& b) { std::memcpy(&b[payload(b, "PATH") - 8], "PATX", 4); },
     "PATX: unknown chunk at offset..."},
    {"chunk_twice",
     [](Block& b) { std::memcpy(&b[payload(b, "PATH") - 8], "BGND", 4); },
     "BGND: chunk appears twice"},
    {"sprite_index_out_of_range",
     [](Block& b) { put32(b, payload(b, "OBJT") + 4 + object_sprite, 99); },
     "OBJT: object 0 sprite 99 out of range (2 sprites)"},
    {"parent_out_of_range",
     [](Block& b) { put32(b, payload(b, "OBJT") + 4 + object_parent, 2); },
     "OBJT: object 0 parent 2 out of range (2 objects)"},
    {"parent_cycle",
     [](Block& b) { put32(b, payload(b, "OBJT") + 4 + object_parent, 1); },
     "OBJT: object 0 \"obj_a\" has a parent cycle"},
    {"flag_not_boolean",
     [](Block& b) { put32(b, payload(b, "OBJT") + 4 + object_visible, 7); },
     "OBJT: object 0 visible is 7, not 0 or 1"},
    {"instance_object_out_of_range",
     [](Block& b) { put32(b, room_0_instance(b, 0) + 4, 5); },
     "ROOM: room 0 instance 0 object 5 out of range (2 objects)"},
    {"duplicate_instance_id",
     [](Block& b) { put32(b, room_0_instance(b, 1), 100000); },
     "ROOM: room 0 instance 1 id 100000 is used twice"},
    // The ids are checked apart from the other fields, yet the fault told is the first read.
    {"duplicate_instance_id_before_a_bad_object",
     [](Block& b) {
         // Both faults sit in instance 1, where the id is stored ahead of the object, so the id is
         // the one told.
         put32(b, room_0_instance(b, 1), 100000);
         put32(b, room_0_instance(b, 1) + 4, 5);
     },
     "ROOM: room 0 instance 1 id 100000 is used twice"},
    {"bad_object_before_a_duplicate_instance_id",
     [](Block& b) {
         // Here the bad object is in instance 0, which comes before the instance with the repeated
         // id.
         put32(b, room_0_instance(b, 0) + 4, 5);
         put32(b, room_0_instance(b, 1), 100000);
     },
     "ROOM: room 0 instance 0 object 5 out of range (2 objects)"},
    {"string_out_of_range",
     [](Block& b) { put32(b, payload(b, "SPRT") + 4, 1000); },
     "SPRT: sprite 0 string 1000 out of range (... strings)"},
    {"bounding_box_outside_frame",
     [](Block& b) { put32(b, payload(b, "SPRT") + 4 + sprite_bbox_right, 4); },
     "SPRT: sprite 0 \"spr_a\" has a bounding box outside its frame"},
    {"name_with_control_characters_is_escaped",
     [](Block& b) {
         const char name[] = "spr_a";
         // The search leaves out the terminating zero of `name`. Overwriting two characters in
         // place keeps the length, so no size or offset in the block shifts.
         auto at = std::search(b.begin(), b.end(), name, name + 5);
         at[1] = '\n';
         at[2] = '\x1b';
         // The odd name is no fault in itself; the box is broken so that a message quotes the
         // name. In a frame 4 wide the last valid right edge is 3.
         put32(b, payload(b, "SPRT") + 4 + sprite_bbox_right, 4);
     },
     "SPRT: sprite 0 \"s\\n\\x1b_a\" has a bounding box outside its frame"},
    {"frame_size_mismatch",
     [](Block& b) { put32(b, payload(b, "SPRT") + 4 + sprite_width, 5); },
     "SPRT: sprite 0 frame 0 is not 5 x 5"},
    {"frame_count_too_large",
     [](Block& b) { put32(b, payload(b, "SPRT") + 4 + sprite_frames, 0x40000000); },
     "SPRT: 1073741824 frames do not fit in the chunk"},
    {"count_too_large",
     [](Block& b) { put32(b, payload(b, "ROOM"), 0xFFFFFFFF); },
     "ROOM: 4294967295 rooms do not fit in the chunk"},
    {"first_room_out_of_range",
     [](Block& b) { put32(b, payload(b, "GEN8") + 4 * 6, 1); },
     "GEN8: first room 1 out of range (1 rooms)"},
    {"wrong_version",
     [](Block& b) { put32(b, payload(b, "GEN8"), 9); },
     "GEN8: format version 9, expected 4"},
    {"page_outside_chunk",
     [](Block& b) { put32(b, payload(b, "TXTR") + 4, 3); },
     "TXTR: page 0 at offset 3 (... bytes) lies outside the chunk"},
    {"page_header_cut_off",
     [](Block& b) { put32(b, payload(b, "TXTR") + 8, 7); },
     "TXTR: page 0: header cut off (7 bytes)"},
    {"page_too_wide",
     [](Block& b) { put32(b, page_0(b), 4097); },
     "TXTR: page 0: 4097 x 5 pixels is not 1 to 4096 on a side"},
    {"page_empty",
     [](Block& b) { put32(b, page_0(b) + 4, 0); },
     "TXTR: page 0: 4 x 0 pixels is not 1 to 4096 on a side"},
    {"page_pixels_cut_off",
     [](Block& b) { put32(b, payload(b, "TXTR") + 8, get32(b, payload(b, "TXTR") + 8) - 1); },
     "TXTR: page 0: 4 x 5 pixels need 80 bytes, the page holds 79"},
    {"page_pixels_too_few",
     [](Block& b) { put32(b, page_0(b) + 4, 6); },
     "TXTR: page 0: 4 x 6 pixels need 96 bytes, the page holds 80"},
    {"page_pixels_too_many",
     [](Block& b) { put32(b, page_0(b) + 4, 4); },
     "TXTR: page 0: 4 x 4 pixels need 64 bytes, the page holds 80"},
    {"page_item_outside_page",
     [](Block& b) { put32(b, payload(b, "TPAG") + 4 + 4, 1); },
     "TPAG: item 0 lies outside page 0"},
    {"bad_wav",
     [](Block& b) { b[get32(b, payload(b, "AUDO") + 4)] = 'X'; },
     "AUDO: entry 0: not a RIFF/WAVE file"},
    {"wav_rate_wrong",
     [](Block& b) { put32(b, get32(b, payload(b, "AUDO") + 4) + 24, 22050); },
     "AUDO: entry 0: sample rate 22050, not 44100"},
    {"default_font_out_of_range",
     [](Block& b) { put32(b, payload(b, "OPTN"), 2); },
     "OPTN: default font 2 out of range (2 fonts)"},
    {"leftover_bytes",
     [](Block& b) { put32(b, payload(b, "PATH"), 0); },
     "PATH: ... bytes left over after the last record"},
};

INSTANTIATE_TEST_SUITE_P(Table, LoaderRefusal, ::testing::ValuesIn(refusals),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(Loader, AcceptsTheUndamagedBlock) {
    const Block b = valid_block();
    std::string error;
    const auto data = load_game_data(b, error);
    ASSERT_TRUE(data) << error;
    // Compares the complete data, which works because small_game_data returns equal values on each
    // call. It also shows that the refusals above come from the damage and not from the block
    // itself.
    EXPECT_TRUE(*data == test::small_game_data());
}

// Dropping the pixels and samples leaves every picture its size, every sound
// its channels and rate, and everything else as it is.
TEST(Loader, DroppedPixelsAndSamplesLeaveEverythingElse) {
    const Block b = valid_block();
    std::string error;
    auto kept = load_game_data(b, error, Pixels::Keep, Samples::Keep);
    ASSERT_TRUE(kept) << error;
    const auto dropped = load_game_data(b, error, Pixels::Drop, Samples::Drop);
    ASSERT_TRUE(dropped) << error;
    // Guards the comparison at the end: with no samples to begin with, clearing them would prove
    // nothing. The second sound is streamed and has none.
    ASSERT_FALSE(kept->sounds[0].samples.empty());
    kept->sounds[0].samples.clear();
    // Turns a kept picture into what a dropped one should be, after checking that it had its full
    // 4 bytes per pixel. A picture held somewhere new in GameData needs the same treatment, or the
    // final comparison fails.
    const auto drop = [](Image& image) {
        EXPECT_EQ(image.rgba.size(), std::size_t(image.width) * image.height * 4);
        image.rgba.clear();
    };
    for (Sprite& sprite : kept->sprites)
        std::for_each(sprite.frames.begin(), sprite.frames.end(), drop);
    for (Background& background : kept->backgrounds)
        drop(background.image);
    for (Font& font : kept->fonts)
        drop(font.atlas);
    drop(kept->default_font.atlas);
    EXPECT_TRUE(*dropped == *kept);
}

// The fault told is always the first damaged page's, whether its pixels or
// its header are damaged and whatever a later page's damage is.
TEST(Loader, NamesTheFirstDamagedPage) {
    // Page 1 is sprite 0's second frame, 4 x 5; page 3 the background.
    using Damage = std::function<void(Block&, std::size_t table, std::uint32_t page)>;
    // The table holds a page count, then an offset and a size of 4 bytes each per page, so page 1
    // has its offset at table + 12 and its size at table + 16. One byte less leaves 79 of the 80
    // pixel bytes.
    const Damage damage_pixels = [](Block& b, std::size_t table, std::uint32_t page) {
        put32(b, table + 8 + 8 * page, get32(b, table + 8 + 8 * page) - 1);
    };
    const Damage damage_header = [](Block& b, std::size_t table, std::uint32_t page) {
        // The stored offset counts from the start of the block and leads to the page's width,
        // which becomes 0.
        put32(b, get32(b, table + 4 + 8 * page), 0);
    };
    const struct {
        Damage first, later;
        const char* message;
    } cases[] = {
        {damage_pixels,
         damage_header,
         "TXTR: page 1: 4 x 5 pixels need 80 bytes, the page holds 79"},
        {damage_header, damage_pixels, "TXTR: page 1: 0 x 5 pixels is not 1 to 4096 on a side"},
        {damage_pixels,
         damage_pixels,
         "TXTR: page 1: 4 x 5 pixels need 80 bytes, the page holds 79"},
    };
    for (const auto& c : cases) {
        Block b = valid_block();
        const std::size_t table = payload(b, "TXTR");
        ASSERT_GE(get32(b, table), 4u);
        // The two edits touch different pages and table entries, so the order in which they are
        // made does not matter.
        c.later(b, table, 3);
        c.first(b, table, 1);
        std::string error;
        EXPECT_FALSE(load_game_data(b, error));
        EXPECT_TRUE(matches(error, c.message)) << error;
    }
}

// Every prefix of a valid block is refused, whatever chunk the cut falls in.
TEST(Loader, RefusesEveryTruncation) {
    const Block b = valid_block();
    // Steps of 7 cut at each alignment within a 4-byte field while loading only a seventh of the
    // prefixes. Size 0 tries the empty block.
    for (std::size_t size = 0; size < b.size(); size += 7) {
        Block cut(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(size));
        // With the outer size corrected, the refusal has to come from a check further in, even
        // when the cut falls between two chunks. Below 8 bytes there is no complete size field to
        // correct.
        if (cut.size() >= 8)
            put32(cut, 4, static_cast<std::uint32_t>(cut.size() - 8));
        std::string error;
        EXPECT_FALSE(load_game_data(cut, error)) << "prefix of " << size << " bytes";
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace qs
