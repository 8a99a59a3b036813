// The test fixture source tree and in-code game data.
#include "tests/data/fixture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <random>

#include "engine/media/png_write.h"
#include "engine/media/wav_write.h"

namespace qs::test {

// Gives the data tests their input in two forms: a source tree of tables, rooms, PNG and WAV files
// written below a root folder, and a GameData assembled in memory. Both take their pictures from
// pattern_image and their sound from fixture_samples, which return the same values on each call,
// so a test can call them again to get the expected contents. TempDir supplies an empty folder
// that can serve as the root and deletes it when it goes out of scope. Failed image and sound
// writes are recorded as test failures without stopping the rest.
TempDir::TempDir() {
    // The test's name and the process id keep parallel test runs apart.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "_" + test->name() : "none";
    // A parameterised test has slashes in its names, as in Table/LoaderRefusal. Left in, they
    // would make nested folders, and the destructor would delete just the innermost one.
    for (char& c : name) {
        if (c == '/')
            c = '_';
    }
    m_path = std::filesystem::temp_directory_path() /
             ("qs_data_test_" + std::to_string(::getpid()) + "_" + name);
    // A killed run can leave its folder behind and its process id can come round again, so old
    // contents are cleared first. Two TempDirs alive in one test share this path, and creating the
    // second would empty the first.
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir() {
    // The overload with an error code does not throw on file system errors; an exception leaving a
    // destructor would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

// Bytes wrap at 256, so red repeats after 16 columns while alpha still tells them apart. Pixel (3,
// 1) with seed 2 is 50, 16, 2, 252.
Image pattern_image(int w, int h, int seed) {
    Image image;
    image.width = w;
    image.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.rgba.push_back(static_cast<std::uint8_t>(x * 16 + seed));
            image.rgba.push_back(static_cast<std::uint8_t>(y * 16));
            image.rgba.push_back(static_cast<std::uint8_t>(seed));
            image.rgba.push_back(static_cast<std::uint8_t>(255 - x));
        }
    }
    return image;
}

std::vector<std::int16_t> fixture_samples() {
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    std::vector<std::int16_t> out(2 * 300);
    for (auto& v : out)
        v = static_cast<std::int16_t>(sample(random));
    // Random draws may miss the ends of the 16-bit range, so both are forced in.
    out[0] = -32768;
    out[1] = 32767;
    return out;
}

void write_text(const std::filesystem::path& root, const std::string& relative,
                const std::string& text) {
    const auto path = root / relative;
    std::filesystem::create_directories(path.parent_path());
    // Binary mode keeps line ends as written, and the temporary stream closes at the end of the
    // statement, so the file is complete on return.
    std::ofstream(path, std::ios::binary) << text;
}

namespace {

void write_png(const std::filesystem::path& path, const Image& image) {
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    if (!media::write_png(path.string(), image, error))
        ADD_FAILURE() << path << ": " << error;
}

}  // namespace

void write_fixture(const std::filesystem::path& root) {
    write_text(root,
               "resources/sprites.tsv",
               "# "
               "index\tname\twidth\theight\torigin_x\torigin_y\tbbox_left\tbbox_top\tbbox_"
               "right\tbbox_bottom\tframes\tcollision\n"
               "0\tspr_dot\t3\t2\t1\t1\t0\t0\t2\t1\t1\trect\n"
               "# a two-frame one\n"
               "1\tspr_flag\t4\t5\t2\t3\t1\t0\t3\t4\t2\trect\n");
    // Sizes and frame counts must repeat the table above: spr_flag is 4 x 5 with 2 frames, hence
    // files _0 and _1. Each picture has its own seed, so a mix-up shows in the pixels.
    write_png(root / "resources/sprites/spr_dot_0.png", pattern_image(3, 2, 1));
    write_png(root / "resources/sprites/spr_flag_0.png", pattern_image(4, 5, 2));
    write_png(root / "resources/sprites/spr_flag_1.png", pattern_image(4, 5, 3));
    write_text(root, "resources/backgrounds.tsv", "0\tbg_tile\t8\t4\n");
    write_png(root / "resources/backgrounds/bg_tile.png", pattern_image(8, 4, 4));
    write_text(root, "resources/paths.tsv", "0\tpath_line\tsmooth\t1\t4\n");
    write_text(root, "resources/paths/path_line.txt", "# x y speed\n-224 90 100\n208.5 -90 50\n");
    write_text(root,
               "resources/fonts.tsv",
               "0\tfont_small\tLiberationSans-Bold.ttf\t12\t1\t32\t126\n"
               "default\tfont_default\tLiberationSans-Regular.ttf\t9\t0\t32\t126\n");
    write_text(root,
               "resources/sounds.tsv",
               "0\tsnd_none\tembedded\t-\t1\n"
               "1\tsnd_beep\tembedded\tsnd_beep.wav\t0.28\n"
               "2\tsongs_tune\tstreamed\tsongs_tune.ogg\t0.18\n");
    std::filesystem::create_directories(root / "resources/sounds");
    std::string error;
    if (!media::write_wav((root / "resources/sounds/snd_beep.wav").string(),
                          fixture_samples(),
                          2,
                          44100,
                          error)) {
        ADD_FAILURE() << "snd_beep.wav: " << error;
    }
    // obj_b refers to obj_c, whose row comes later, so a reader cannot resolve names while going
    // down the table once.
    write_text(root,
               "objects/objects.tsv",
               "0\tobj_a\tspr_dot\t0\t1\t-3\t0\t-\t-\n"
               "1\tobj_b\tspr_flag\t1\t0\t2\t1\tobj_c\tspr_dot\n"
               "2\tobj_c\t-\t1\t0\t0\t0\t-\t-\n");
    write_text(root,
               "rooms/00_rm_first.room",
               "name rm_first\ncaption Hello there\nsize 416 640\nspeed 30\npersistent 0\ncolour "
               "12632256\ndraw_colour 1\n"
               "background 0 visible=1 foreground=0 image=bg_tile x=0 y=32 tile_x=0 tile_y=1 "
               "stretch=0 hspeed=0 vspeed=6\n"
               "instance 100000 obj_a 64 -224 1 1 0 0xFFFFFFFF\n"
               "instance 100001 obj_b 208 550 0.4 1.25 -25 2030043135\n");
    write_text(
        root,
        "rooms/01_rm_second.room",
        "name rm_second\ncaption\nsize 200 100\nspeed 60\npersistent 1\ncolour 0\ndraw_colour 0\n"
        "instance 110000 obj_c 1 2 1 1 0 0x64FFFFFF\n");
    write_text(
        root,
        "resources/game.txt",
        "name Fixture\ncaption Fixture game\nwindow_width 416\nwindow_height 640\nroom_speed 30\n"
        "first_room rm_second\nsizeable 1\nminimise_box 0\nmaximise_box 1\nfullscreen_switch "
        "1\nshow_cursor 0\n"
        "setting home_page https://www.example.com/\nsetting motto keep_going\n");
}

// References are positions in the vectors, so the push order matters. The loader tests patch a
// block made from this data and quote its numbers (2 sprites, 2 objects, 1 room, a 4 x 5 first
// frame), so a change here means changing their messages and offsets too.
GameData small_game_data() {
    GameData d;
    d.options = {"Small", "Small game", 416, 640, 30, 0, true, true, true, true, true, {}};
    Sprite s;
    s.name = "spr_a";
    s.width = 4;
    s.height = 5;
    s.bbox_right = 3;
    s.bbox_bottom = 4;
    s.frames = {pattern_image(4, 5, 1), pattern_image(4, 5, 2)};
    d.sprites.push_back(s);
    // push_back stored a copy, so s is reused: spr_b keeps the size and bounding box and changes
    // its name and frames.
    s.name = "spr_b";
    s.frames = {pattern_image(4, 5, 3)};
    d.sprites.push_back(s);
    d.backgrounds.push_back({"bg_a", pattern_image(6, 6, 4)});
    d.paths.push_back({"path_a", false, false, 4, {{0, 0, 100}, {10, 0, 100}}});
    Font f;
    f.name = "font_a";
    f.face = "Test";
    f.line_height = 3;
    f.atlas = pattern_image(8, 8, 5);
    f.first = 32;
    f.glyphs = {{32, 0, 0, 0, 0, 0, 0, 4}, {33, 1, 1, 2, 5, 0, 1, 3}};
    d.fonts.push_back(f);
    f.name = "font_default";
    d.default_font = f;
    Sound snd;
    snd.name = "snd_a";
    snd.channels = 2;
    snd.sample_rate = 44100;
    snd.samples = fixture_samples();
    snd.volume = 0.5;
    d.sounds.push_back(snd);
    Sound streamed;
    streamed.name = "songs_a";
    streamed.kind = SoundKind::Streamed;
    streamed.file = "songs_a.ogg";
    d.sounds.push_back(streamed);
    d.objects.push_back({"obj_a", 0, true, false, 0, false, -1, -1});
    d.objects.push_back({"obj_b", 1, true, false, 0, false, 0, -1});
    Room room;
    room.name = "rm_a";
    room.width = 416;
    room.height = 640;
    room.backgrounds[0].visible = true;
    room.backgrounds[0].background = 0;
    room.instances = {{100000, 0, 1, 2, 1, 1, 0, 0xFFFFFFFFu},
                      {100001, 1, 3, 4, 1, 1, 0, 0xFFFFFFFFu}};
    d.rooms.push_back(room);
    return d;
}

}  // namespace qs::test
