// The packer's refusals: the fixture source tree with one fault per case;
// the reader must stop with one line naming the file (and line) at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/data/fixture.h"
#include "tools/packer/sources.h"

namespace qs {
namespace {

namespace fs = std::filesystem;

// One row of the table: how to spoil a good tree and the exact message expected for it. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct SourceFault {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* message;
};

class SourceRefusal : public ::testing::TestWithParam<SourceFault> {};

// Each case writes the whole good tree into its own folder and then damages it, so cases cannot
// affect one another and the fault is the only thing to report. The message is compared in full: a
// change of wording in the reader has to be made in the table too.
TEST_P(SourceRefusal, NamesTheFile) {
    test::TempDir dir;
    test::write_fixture(dir.path());
    GetParam().damage(dir.path());
    std::string error;
    EXPECT_FALSE(read_sources(dir.path(), error));
    EXPECT_EQ(error, GetParam().message);
}

// The filesystem calls below are the throwing forms, so renaming or copying a file the fixture no
// longer has fails the case. fs::remove only returns false for a file that is not there.
const SourceFault faults[] = {
    {"missing_frame",
     [](const fs::path& r) { fs::remove(r / "resources/sprites/spr_flag_1.png"); },
     "resources/sprites/spr_flag_1.png: missing"},
    {"missing_background",
     [](const fs::path& r) { fs::remove(r / "resources/backgrounds/bg_tile.png"); },
     "resources/backgrounds/bg_tile.png: missing"},
    {"frame_of_wrong_size",
     [](const fs::path& r) {
         // The copied picture is a well-formed PNG of 3 x 2 pixels, so only its size can be
         // refused. Without overwrite_existing the copy would throw, as the target exists.
         fs::copy_file(r / "resources/sprites/spr_dot_0.png",
                       r / "resources/sprites/spr_flag_0.png",
                       fs::copy_options::overwrite_existing);
     },
     "resources/sprites/spr_flag_0.png: 3 x 2 pixels, expected 4 x 5"},
    {"frame_not_png",
     [](const fs::path& r) { test::write_text(r, "resources/sprites/spr_dot_0.png", "hello"); },
     "resources/sprites/spr_dot_0.png: not a well-formed PNG: read beyond end of data"},
    {"missing_wav",
     [](const fs::path& r) { fs::remove(r / "resources/sounds/snd_beep.wav"); },
     "resources/sounds/snd_beep.wav: missing"},
    {"bad_wav",
     [](const fs::path& r) { test::write_text(r, "resources/sounds/snd_beep.wav", "RIFF...."); },
     "resources/sounds/snd_beep.wav: not a RIFF/WAVE file"},
    {"index_gap",
     [](const fs::path& r) {
         // The row has the right number of fields and only its index is off: a table has to start
         // at 0.
         test::write_text(r, "resources/backgrounds.tsv", "1\tbg_tile\t8\t4\n");
     },
     "resources/backgrounds.tsv:1: index 1, expected 0 (indices are dense from 0, in order)"},
    {"field_count",
     [](const fs::path& r) { test::write_text(r, "resources/backgrounds.tsv", "0\tbg_tile\t8\n"); },
     "resources/backgrounds.tsv:1: 3 fields, expected 4"},
    {"unknown_sprite",
     [](const fs::path& r) {
         // A dash stands for no reference, so spr_nothing is the only name to look up.
         test::write_text(r, "objects/objects.tsv", "0\tobj_a\tspr_nothing\t0\t1\t-3\t0\t-\t-\n");
     },
     "objects/objects.tsv:1: no sprite named spr_nothing"},
    {"name_used_twice",
     [](const fs::path& r) {
         // spr_dot is already a sprite, and this table has just one row: names have to be unique
         // across kinds of resource, not only within one table.
         test::write_text(r, "objects/objects.tsv", "0\tspr_dot\t-\t0\t1\t-3\t0\t-\t-\n");
     },
     "objects/objects.tsv:1: name spr_dot is used twice"},
    {"parent_loop",
     [](const fs::path& r) {
         // obj_a has obj_b as parent and obj_b has obj_a. Both names exist, so only following the
         // chain finds the fault, and it is reported on the first row.
         test::write_text(r,
                          "objects/objects.tsv",
                          "0\tobj_a\t-\t1\t0\t0\t0\tobj_b\t-\n1\tobj_b\t-\t1\t0\t0\t0\tobj_a\t-\n");
     },
     "objects/objects.tsv:1: parent chain loops"},
    {"not_boolean",
     [](const fs::path& r) {
         test::write_text(r, "objects/objects.tsv", "0\tobj_a\t-\t2\t0\t0\t0\t-\t-\n");
     },
     "objects/objects.tsv:1: visible \"2\" is not 0 or 1"},
    {"room_gap",
     [](const fs::path& r) {
         // Moving the file from 01 to 02 leaves no room 1. No single file is at fault, so the
         // message names the folder.
         fs::rename(r / "rooms/01_rm_second.room", r / "rooms/02_rm_second.room");
     },
     "rooms: room 1 missing (indices are dense from 0)"},
    {"room_name_mismatch",
     [](const fs::path& r) {
         // The index 01 stays valid; only the name after it differs from the one on the file's
         // first line.
         fs::rename(r / "rooms/01_rm_second.room", r / "rooms/01_rm_other.room");
     },
     "rooms/01_rm_other.room:1: name rm_second does not match the file name"},
    {"instance_id_twice",
     [](const fs::path& r) {
         // This file has a single instance, so the other use of 100000 is in another room:
         // instance ids are unique over the whole game.
         test::write_text(r,
                          "rooms/01_rm_second.room",
                          "name rm_second\nsize 1 1\ninstance 100000 obj_c 0 0 1 1 0 0\n");
     },
     "rooms/01_rm_second.room:3: instance id 100000 is used twice"},
    {"instance_unknown_object",
     [](const fs::path& r) {
         test::write_text(r,
                          "rooms/01_rm_second.room",
                          "name rm_second\nsize 1 1\ninstance 5 obj_z 0 0 1 1 0 0\n");
     },
     "rooms/01_rm_second.room:3: no object named obj_z"},
    {"bad_number",
     [](const fs::path& r) {
         // The field begins with a valid digit, so the case checks that a number must take up the
         // whole field and is not read as 1.
         test::write_text(r,
                          "rooms/01_rm_second.room",
                          "name rm_second\nsize 1 1\ninstance 5 obj_c 0 1x 1 1 0 0\n");
     },
     "rooms/01_rm_second.room:3: \"1x\" is not a number"},
    {"unknown_background_setting",
     [](const fs::path& r) {
         test::write_text(
             r, "rooms/01_rm_second.room", "name rm_second\nsize 1 1\nbackground 0 speed=3\n");
     },
     "rooms/01_rm_second.room:3: unknown background setting speed"},
    {"path_of_one_point",
     [](const fs::path& r) { test::write_text(r, "resources/paths/path_line.txt", "1 2 100\n"); },
     "resources/paths/path_line.txt: a path needs at least two points"},
    {"volume_out_of_range",
     [](const fs::path& r) {
         // 1.5 is a proper number, refused for its range alone.
         test::write_text(r, "resources/sounds.tsv", "0\tsnd_none\tembedded\t-\t1.5\n");
     },
     "resources/sounds.tsv:1: volume \"1.5\" is not a number from 0 to 1"},
    {"streamed_file_name",
     [](const fs::path& r) {
         // A streamed sound's file must be its own name plus .ogg, so songs_x cannot point to
         // other.ogg.
         test::write_text(r, "resources/sounds.tsv", "0\tsongs_x\tstreamed\tother.ogg\t1\n");
     },
     "resources/sounds.tsv:1: a streamed sound's file is songs_x.ogg"},
    {"missing_font_file",
     [](const fs::path& r) {
         // The literal is split inside the file name and the compiler joins the pieces, giving two
         // lines. Both name the absent font, and the message is for the first.
         test::write_text(r,
                          "resources/fonts.tsv",
                          "0\tfont_a\tNoSuchFace.ttf\t12\t1\t32\t126\ndefault\tfont_d\tNoSuchFace."
                          "ttf\t9\t0\t32\t126\n");
     },
     "resources/fonts.tsv:1: font file NoSuchFace.ttf not found in the system font folders"},
    {"first_room_unknown",
     [](const fs::path& r) {
         test::write_text(
             r,
             "resources/game.txt",
             "name X\nwindow_width 1\nwindow_height 1\nroom_speed 30\nfirst_room rm_none\n");
     },
     "resources/game.txt:5: no room named rm_none"},
    {"setting_twice",
     [](const fs::path& r) {
         test::write_text(r,
                          "resources/game.txt",
                          "name X\nwindow_width 1\nwindow_height 1\nroom_speed 30\nfirst_room "
                          "rm_first\nsetting a 1\nsetting a 2\n");
     },
     "resources/game.txt:7: setting a given twice"},
};

// The last argument names each case after its row, as in
// Table/SourceRefusal.NamesTheFile/missing_frame, where GoogleTest would otherwise number them.
INSTANTIATE_TEST_SUITE_P(Table, SourceRefusal, ::testing::ValuesIn(faults),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

// read_source_tables must work from the text files alone, so the folders holding the pictures and
// WAV files are deleted first.
TEST(SourceTables, ReadWithoutAnyPicture) {
    test::TempDir dir;
    test::write_fixture(dir.path());
    fs::remove_all(dir.path() / "resources/sprites");
    fs::remove_all(dir.path() / "resources/sounds");
    std::string error;
    const auto tables = read_source_tables(dir.path(), error);
    ASSERT_TRUE(tables) << error;
    EXPECT_EQ(tables->sprites.at(1).name, "spr_flag");
    // With the pictures gone, the count of two frames can only come from the tables.
    EXPECT_EQ(tables->sprites.at(1).frames.size(), 2u);
    EXPECT_EQ(tables->objects.at(1).parent, 2);
    EXPECT_EQ(tables->rooms.at(1).name, "rm_second");
    // The same tree must still fail the full reader, which shows that the deleted files do matter
    // to it.
    EXPECT_FALSE(read_sources(dir.path(), error));
}

}  // namespace
}  // namespace qs
