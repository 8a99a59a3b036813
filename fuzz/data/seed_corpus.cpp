// Writes the seed corpora of the data fuzzers: small valid game-data blocks
// (built in code and written by the packer's block writer), truncated copies
// of them, one whose sprite name holds control characters, and valid and cut
// WAV files.
//
//   qs_data_seed_corpus LOADER_DIR WAV_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/media/wav_write.h"
#include "tools/packer/block_writer.h"

namespace {

// Fills w * h RGBA pixels from the seed alone, so every run gives the same picture. The casts wrap
// at 256, and alpha is always 255. With seed 2, pixel 5 of a 3 by 2 picture is (7, 2, 5, 255).
qs::Image picture(int w, int h, std::uint8_t seed) {
    qs::Image image{w, h, {}};
    for (int i = 0; i < w * h; ++i) {
        image.rgba.insert(
            image.rgba.end(),
            {static_cast<std::uint8_t>(seed + i), seed, static_cast<std::uint8_t>(i), 255});
    }
    return image;
}

// The count covers all channels together, not frames: 64 samples are 64 mono frames or 32 stereo
// ones. The generator is seeded by the caller, so a rebuild with the same library repeats the same
// noise.
std::vector<std::int16_t> samples(std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-32768, 32767);
    std::vector<std::int16_t> out(count);
    for (auto& v : out)
        v = static_cast<std::int16_t>(value(random));
    return out;
}

// A game with one of everything; `rooms` rooms of `instances` instances each.
qs::GameData game(int rooms, int instances) {
    qs::GameData d;
    d.options = {"Seed", "Seed", 416, 640, 30, 0, true, true, true, true, true, {}};
    qs::Sprite s;
    s.name = "spr_a";
    s.width = 3;
    s.height = 2;
    // The box's last column and row, one less than the width and height.
    s.bbox_right = 2;
    s.bbox_bottom = 1;
    s.frames = {picture(3, 2, 1), picture(3, 2, 2)};
    d.sprites.push_back(s);
    d.backgrounds.push_back({"bg_a", picture(4, 4, 3)});
    d.paths.push_back({"path_a", false, false, 4, {{0, 0, 100}, {10, 5, 100}}});
    qs::Font f;
    f.name = "font_a";
    f.face = "Seed";
    f.line_height = 4;
    f.atlas = picture(4, 4, 4);
    f.glyphs = {{32, 0, 0, 0, 0, 0, 0, 3}, {33, 1, 1, 2, 3, 0, 1, 2}};
    d.fonts.push_back(f);
    d.default_font = f;
    qs::Sound embedded;
    embedded.name = "snd_a";
    embedded.channels = 1;
    embedded.sample_rate = 44100;
    embedded.samples = samples(40, 1);
    d.sounds.push_back(embedded);
    qs::Sound streamed;
    streamed.name = "songs_a";
    // This sound carries a file name and leaves its samples empty, while the one above holds its
    // 40 samples itself, so the block covers both kinds.
    streamed.kind = qs::SoundKind::Streamed;
    streamed.file = "songs_a.ogg";
    d.sounds.push_back(streamed);
    d.objects.push_back({"obj_a", 0, true, false, 0, false, -1, -1});
    d.objects.push_back({"obj_b", -1, false, false, 2, true, 0, 0});
    for (int r = 0; r < rooms; ++r) {
        qs::Room room;
        room.name = "rm_" + std::to_string(r);
        room.width = 416;
        room.height = 640;
        room.backgrounds[0].background = 0;
        room.backgrounds[0].visible = true;
        for (int i = 0; i < instances; ++i) {
            // The first value stays unique while a room has fewer than 10000 instances, and i % 2
            // alternates between the two objects above. Instance 4 of room 2 gets 120004, object 0
            // and the position (4, -24).
            room.instances.push_back(
                {100000 + 10000 * r + i, i % 2, float(i), float(-6 * i), 1, 1, 0, 0xFFFFFFFFu});
        }
        d.rooms.push_back(room);
    }
    return d;
}

// Writes the first `size` bytes, which must not exceed the vector's length; a smaller size gives a
// truncated copy. An existing file is replaced.
void write(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
           std::size_t size) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: qs_data_seed_corpus LOADER_DIR WAV_DIR\n");
        return 1;
    }
    const std::filesystem::path loader_dir = argv[1], wav_dir = argv[2];
    std::filesystem::create_directories(loader_dir);
    std::filesystem::create_directories(wav_dir);
    int n = 0;
    // Only the first element spells out std::pair; the braced ones take their type from it.
    for (auto [rooms, instances] : {std::pair{1, 0}, {1, 3}, {3, 5}}) {
        std::string error;
        const auto block = qs::write_game_data(game(rooms, instances), error);
        if (!block) {
            std::fprintf(stderr, "qs_data_seed_corpus: %s\n", error.c_str());
            return 1;
        }
        write(loader_dir / ("valid_" + std::to_string(n)), *block, block->size());
        // Half, nine tenths, and all but the last byte: a 1000-byte block is cut to 500, 900 and
        // 999. The length is part of the file name.
        for (std::size_t cut : {block->size() / 2, block->size() * 9 / 10, block->size() - 1}) {
            write(
                loader_dir / ("cut_" + std::to_string(n) + "_" + std::to_string(cut)), *block, cut);
        }
        ++n;
    }
    // A refusal that names a resource whose name holds a newline and an escape.
    qs::GameData odd = game(1, 1);
    odd.sprites[0].name = "spr_\n\x1b[2J";
    // The sprite is 3 pixels wide, so 9 lies outside it; this gives the loader its reason to
    // refuse. The writer must still accept the block, or the program ends here with 1.
    odd.sprites[0].bbox_right = 9;
    std::string odd_error;
    const auto odd_block = qs::write_game_data(odd, odd_error);
    if (!odd_block) {
        std::fprintf(stderr, "qs_data_seed_corpus: %s\n", odd_error.c_str());
        return 1;
    }
    write(loader_dir / "control_name", *odd_block, odd_block->size());
    for (int channels : {1, 2}) {
        std::vector<std::uint8_t> wav;
        std::string error;
        // The channel count doubles as the seed, so the two files differ in their noise too.
        if (!qs::media::encode_wav(samples(64, unsigned(channels)), channels, 44100, wav, error)) {
            std::fprintf(stderr, "qs_data_seed_corpus: %s\n", error.c_str());
            return 1;
        }
        write(wav_dir / ("valid_" + std::to_string(channels)), wav, wav.size());
        // Samples take two bytes, so losing three cuts one sample off whole and another in half.
        write(wav_dir / ("cut_" + std::to_string(channels)), wav, wav.size() - 3);
        // 44 bytes is the length of a plain PCM WAV header. The 64 samples alone take 128 bytes,
        // so the buffer is long enough.
        write(wav_dir / ("header_" + std::to_string(channels)), wav, 44);
    }
    return 0;
}
