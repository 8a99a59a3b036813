// Reading the resource tables: sprites with their frames, backgrounds,
// paths with their points, fonts (built from the system's faces) and sounds.
#include "tools/packer/source_reader.h"

#include "engine/data/format.h"
#include "engine/data/wav_reader.h"
#include "tools/packer/font_builder.h"

namespace qs::sources {

// Fills m_data's resource vectors from their tables. The vector's size before the push serves as
// both the index a row must carry and the number its name is registered under, so each row is
// pushed last. m_assets decides whether pictures, WAV files and font faces are opened: under Skip
// the rows are still checked but that content stays unloaded. Path point files are read in both
// modes. Objects and rooms look these names up, so Reader::read runs these functions first.
void Reader::read_sprites() {
    const TextTable t = table("resources/sprites.tsv", '\t');
    for (const TableRow& row : t.rows) {
        check_row(t, row, 12, m_data.sprites.size());
        Sprite s;
        s.name = row.fields[1];
        add_name(t, row, s.name, m_sprites, static_cast<int>(m_data.sprites.size()));
        s.width = integer(t, row, 2, "width", 1, format::max_page_side);
        s.height = integer(t, row, 3, "height", 1, format::max_page_side);
        s.origin_x = integer(t, row, 4, "origin_x");
        s.origin_y = integer(t, row, 5, "origin_y");
        s.bbox_left = integer(t, row, 6, "bbox_left");
        s.bbox_top = integer(t, row, 7, "bbox_top");
        s.bbox_right = integer(t, row, 8, "bbox_right");
        s.bbox_bottom = integer(t, row, 9, "bbox_bottom");
        // The edges are inclusive pixel positions: a frame 32 wide allows bbox_right up to 31, and
        // left equal to right is a box one pixel wide.
        if (s.bbox_left < 0 || s.bbox_top < 0 || s.bbox_left > s.bbox_right ||
            s.bbox_top > s.bbox_bottom || s.bbox_right >= s.width || s.bbox_bottom >= s.height) {
            fail_at(t, row, "bounding box lies outside the frame");
        }
        const int frames = integer(t, row, 10, "frames", 1, 1000);
        if (row.fields[11] != "rect")
            fail_at(t, row, "collision \"" + row.fields[11] + "\" is not rect");
        s.collision = CollisionKind::Rectangle;
        if (m_assets == Assets::Load) {
            // Each frame is its own file, numbered from 0: a sprite named ship with 3 frames needs
            // ship_0.png, ship_1.png and ship_2.png, each of the size in the table.
            for (int f = 0; f < frames; ++f) {
                s.frames.push_back(picture(
                    fs::path("resources/sprites") / (s.name + "_" + std::to_string(f) + ".png"),
                    s.width,
                    s.height));
            }
        } else {
            // Blank images stand in for the frames, so the frame count is right even when no
            // picture is read.
            s.frames.resize(static_cast<std::size_t>(frames));
        }
        m_data.sprites.push_back(std::move(s));
    }
}

void Reader::read_backgrounds() {
    const TextTable t = table("resources/backgrounds.tsv", '\t');
    for (const TableRow& row : t.rows) {
        check_row(t, row, 4, m_data.backgrounds.size());
        Background b;
        b.name = row.fields[1];
        add_name(t, row, b.name, m_backgrounds, static_cast<int>(m_data.backgrounds.size()));
        // Both numbers are checked in either mode, but they are used only to verify the picture;
        // they are not stored in the Background.
        const int width = integer(t, row, 2, "width", 1, format::max_page_side);
        const int height = integer(t, row, 3, "height", 1, format::max_page_side);
        if (m_assets == Assets::Load) {
            b.image = picture(fs::path("resources/backgrounds") / (b.name + ".png"), width, height);
        }
        m_data.backgrounds.push_back(std::move(b));
    }
}

void Reader::read_paths() {
    const TextTable t = table("resources/paths.tsv", '\t');
    for (const TableRow& row : t.rows) {
        check_row(t, row, 5, m_data.paths.size());
        Path p;
        p.name = row.fields[1];
        add_name(t, row, p.name, m_paths, static_cast<int>(m_data.paths.size()));
        if (row.fields[2] != "straight" && row.fields[2] != "smooth") {
            fail_at(t, row, "kind \"" + row.fields[2] + "\" is not straight or smooth");
        }
        p.smooth = row.fields[2] == "smooth";
        p.closed = boolean(t, row, 3, "closed");
        p.precision = integer(t, row, 4, "precision", 0, 1 << 20);
        // The points sit in a file named after the path. add_name has already refused anything but
        // an identifier, so the name cannot contain a slash or dots that lead elsewhere.
        const TextTable points = table("resources/paths/" + p.name + ".txt", ' ');
        for (const TableRow& pr : points.rows) {
            // Faults in a point are reported against the points file and its own line, not against
            // the row in paths.tsv.
            if (pr.fields.size() != 3)
                fail_at(points, pr, "expected x y speed");
            PathPoint pt;
            if (!parse_double(pr.fields[0], pt.x) || !parse_double(pr.fields[1], pt.y) ||
                !parse_double(pr.fields[2], pt.speed)) {
                fail_at(points, pr, "x, y and speed must be numbers");
            }
            p.points.push_back(pt);
        }
        // No single row is at fault here, so the message names only the file.
        if (p.points.size() < 2)
            fail(points.file + ": a path needs at least two points");
        m_data.paths.push_back(std::move(p));
    }
}

// Serves both the default row and the numbered rows. It reads fields up to 6 without counting
// them, so the caller must have checked for seven first.
Font Reader::font_row(const TextTable& t, const TableRow& row) {
    FontRequest request;
    request.name = row.fields[1];
    request.size_pt = integer(t, row, 3, "size_pt", 1, 500);
    request.bold = boolean(t, row, 4, "bold");
    int first = 0, last = 0;
    // Reading through a signed int is lossless: the range checks keep both values between 0 and
    // 0x10FFFF, the last Unicode codepoint, so the casts below cannot wrap.
    first = integer(t, row, 5, "first", 0, 0x10FFFF);
    last = integer(t, row, 6, "last", 0, 0x10FFFF);
    if (last < first)
        fail_at(t, row, "last codepoint before the first");
    request.first = static_cast<std::uint32_t>(first);
    request.last = static_cast<std::uint32_t>(last);
    // Returns before the font search, so reading the tables alone works on a machine where the
    // face is not installed. The glyphs and the atlas are left unbuilt.
    if (m_assets == Assets::Skip) {
        Font f;
        f.name = request.name;
        f.size_pt = request.size_pt;
        f.bold = request.bold;
        f.first = request.first;
        return f;
    }
    request.face_path = find_system_font(row.fields[2]);
    if (request.face_path.empty())
        fail_at(t, row, "font file " + row.fields[2] + " not found in the system font folders");
    std::string error;
    auto font = build_font(request, error);
    // Passing build_font's message through fail_at adds the table's file and line to it.
    if (!font)
        fail_at(t, row, error);
    return std::move(*font);
}

void Reader::read_fonts() {
    const TextTable t = table("resources/fonts.tsv", '\t');
    bool have_default = false;
    for (const TableRow& row : t.rows) {
        // This row has a word where the others have an index, so check_row would refuse it and the
        // field count is tested here instead. It does not advance the numbering and may stand
        // anywhere: rows 0, default, 1 are accepted.
        if (!row.fields.empty() && row.fields[0] == "default") {
            if (row.fields.size() != 7)
                fail_at(t, row, std::to_string(row.fields.size()) + " fields, expected 7");
            if (have_default)
                fail_at(t, row, "a second default font");
            // The default font is font -1 to the game, so it gets no constant of its own.
            m_data.default_font = font_row(t, row);
            have_default = true;
            continue;
        }
        check_row(t, row, 7, m_data.fonts.size());
        add_name(t, row, row.fields[1], m_fonts, static_cast<int>(m_data.fonts.size()));
        m_data.fonts.push_back(font_row(t, row));
    }
    // A missing default can be known only after the last row, so there is no line to report.
    if (!have_default)
        fail("resources/fonts.tsv: no default font row");
}

void Reader::read_sounds() {
    const TextTable t = table("resources/sounds.tsv", '\t');
    for (const TableRow& row : t.rows) {
        check_row(t, row, 5, m_data.sounds.size());
        Sound s;
        s.name = row.fields[1];
        add_name(t, row, s.name, m_sounds, static_cast<int>(m_data.sounds.size()));
        const std::string& kind = row.fields[2];
        const std::string& file = row.fields[3];
        // Both ends are allowed, so 0 and 1 are valid volumes.
        if (!parse_double(row.fields[4], s.volume) || s.volume < 0 || s.volume > 1) {
            fail_at(t, row, "volume \"" + row.fields[4] + "\" is not a number from 0 to 1");
        }
        if (kind == "streamed") {
            s.kind = SoundKind::Streamed;
            // The file column is redundant for streamed sounds but must agree with the name: a
            // sound called theme must list theme.ogg. The file is not opened here.
            if (file != s.name + ".ogg")
                fail_at(t, row, "a streamed sound's file is " + s.name + ".ogg");
            s.file = file;
        } else if (kind == "embedded") {
            s.kind = SoundKind::Embedded;
            // A dash marks an embedded sound without a file. It is kept with no samples loaded, so
            // it still holds its index and its name.
            if (file != "-" && m_assets == Assets::Load) {
                const fs::path relative = fs::path("resources/sounds") / file;
                std::string error;
                auto wav = read_wav(file_bytes(relative), error);
                if (!wav)
                    fail(relative.string() + ": " + error);
                s.channels = wav->channels;
                s.sample_rate = wav->sample_rate;
                s.samples = std::move(wav->samples);
            }
        } else {
            fail_at(t, row, "kind \"" + kind + "\" is not embedded or streamed");
        }
        m_data.sounds.push_back(std::move(s));
    }
}

}  // namespace qs::sources
