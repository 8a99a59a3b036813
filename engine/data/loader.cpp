// Loader of the packed block. Three passes, each fully checked before the
// next: the container (magic, sizes, every chunk once), the tables (every
// record inside its chunk, every index and string reference in range), then
// the payloads (texture pages copied out, WAV sounds decoded). Nothing is
// returned until all three have passed, so a fault never leaves a
// half-loaded game.
//
// This file holds the container, the strings, texture pages and audio
// tables, the general chunk and the payload pass; the resource and world
// chunks are read in load_resources.cpp and load_world.cpp.
#include "engine/data/loader.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <exception>
#include <map>
#include <optional>
#include <thread>

#include "engine/data/byte_reader.h"
#include "engine/data/format.h"
#include "engine/data/load_tables.h"
#include "engine/data/texture_page.h"
#include "engine/data/wav_reader.h"

namespace qs {
namespace {

using namespace loading;

// Splits the container into its chunks, each present exactly once.
std::map<std::string, Bytes> read_container(Bytes block) {
    if (block.size() < 8 || std::memcmp(block.data(), format::form_tag.data(), 4) != 0) {
        throw BlockError("FORM", "bad magic (not a game-data block)");
    }
    ByteReader head(block.subspan(4, 4), "FORM");
    const std::uint32_t form_size = head.u32();
    if (form_size != block.size() - 8) {
        throw BlockError("FORM",
                         "size " + std::to_string(form_size) + " does not match the block's " +
                             std::to_string(block.size() - 8) + " bytes");
    }
    std::map<std::string, Bytes> chunks;
    std::size_t pos = 8;
    while (pos < block.size()) {
        if (block.size() - pos < 8)
            throw BlockError("FORM", "chunk header cut off at offset " + std::to_string(pos));
        const std::string tag(reinterpret_cast<const char*>(block.data() + pos), 4);
        std::string printable;
        for (char c : tag)
            printable += (c >= 32 && c < 127) ? c : '?';
        ByteReader size_reader(block.subspan(pos + 4, 4), printable);
        const std::uint32_t size = size_reader.u32();
        if (size > block.size() - pos - 8) {
            throw BlockError(
                printable,
                "chunk of " + std::to_string(size) + " bytes runs past the end of the block");
        }
        bool known = false;
        for (auto k : format::chunk_order)
            known = known || k == tag;
        if (!known)
            throw BlockError(printable, "unknown chunk at offset " + std::to_string(pos));
        if (!chunks.emplace(tag, block.subspan(pos + 8, size)).second)
            throw BlockError(tag, "chunk appears twice");
        pos += 8 + std::size_t(size);
    }
    for (auto k : format::chunk_order) {
        if (!chunks.count(std::string(k)))
            throw BlockError(std::string(k), "chunk missing");
    }
    return chunks;
}

void read_strings(Bytes chunk, Tables& t) {
    ByteReader r(chunk, "STRG");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 4, "strings");
    t.strings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t length = r.u32();
        const Bytes text = r.bytes(length);
        t.strings.emplace_back(reinterpret_cast<const char*>(text.data()), text.size());
    }
    expect_end(r);
}

// TXTR and AUDO: a table of blobs that must lie inside the chunk, after the table.
std::vector<BlobRef> read_blobs(Bytes chunk, std::size_t chunk_offset, const char* tag,
                                const char* kinds, const char* kind) {
    ByteReader r(chunk, tag);
    const std::uint32_t count = r.u32();
    r.expect_records(count, 8, kinds);
    std::vector<BlobRef> out(count);
    const std::size_t table_end = 4 + std::size_t(count) * 8;
    for (std::uint32_t i = 0; i < count; ++i) {
        out[i].offset = r.u32();
        out[i].size = r.u32();
        const std::size_t start = out[i].offset;
        if (start < chunk_offset + table_end || start - chunk_offset > chunk.size() ||
            out[i].size > chunk.size() - (start - chunk_offset)) {
            r.fail(std::string(kind) + " " + std::to_string(i) + " at offset " +
                   std::to_string(start) + " (" + std::to_string(out[i].size) +
                   " bytes) lies outside the chunk");
        }
    }
    return out;
}

void read_page_items(Bytes chunk, Tables& t) {
    ByteReader r(chunk, "TPAG");
    const std::uint32_t count = r.u32();
    r.expect_records(count, 20, "page items");
    t.items.resize(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string what = "item " + std::to_string(i);
        PageItem& item = t.items[i];
        item.page = index_below(r, t.pages.size(), what + " page", "pages");
        item.x = r.u32();
        item.y = r.u32();
        item.w = r.u32();
        item.h = r.u32();
        if (item.w == 0 || item.h == 0 || item.w > format::max_page_side ||
            item.h > format::max_page_side || item.x > format::max_page_side ||
            item.y > format::max_page_side) {
            r.fail(what + " has an impossible rectangle");
        }
    }
    expect_end(r);
}

void read_general(Bytes chunk, const Tables& t, GameOptions& o, std::int32_t& first_room) {
    ByteReader r(chunk, "GEN8");
    const std::uint32_t v = r.u32();
    if (v != format::version)
        r.fail("format version " + std::to_string(v) + ", expected " +
               std::to_string(format::version));
    o.name = string_ref(r, t, "game name");
    o.caption = string_ref(r, t, "caption");
    o.window_width = positive(r, "window width");
    o.window_height = positive(r, "window height");
    o.room_speed = positive(r, "room speed");
    first_room = r.i32();
    const std::uint32_t options = r.u32();
    if (options & ~format::option_all)
        r.fail("unknown window option bits");
    o.sizeable = options & format::option_sizeable;
    o.minimise_box = options & format::option_minimise_box;
    o.maximise_box = options & format::option_maximise_box;
    o.fullscreen_switch = options & format::option_fullscreen_switch;
    o.show_cursor = options & format::option_show_cursor;
    const std::uint32_t settings = r.u32();
    for (std::uint32_t i = 0; i < settings; ++i) {
        std::string key = string_ref(r, t, "setting name");
        for (const auto& setting : o.settings) {
            if (setting.first == key)
                r.fail("setting " + key + " given twice");
        }
        const std::string& value = string_ref(r, t, "setting " + key);
        o.settings.emplace_back(std::move(key), value);
    }
    expect_end(r);
}

// Texture pages are copied out on at most this many threads.
constexpr std::size_t max_copy_threads = 8;

// The CPUs this process may run on: fewer than the machine's when it is pinned.
std::size_t usable_cpus() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs body(i) for every i below `count` on a few threads; an exception
// thrown by one is thrown again here, the lowest i's first.
template <typename Body>
void parallel_for(std::size_t count, const Body& body) {
    const std::size_t workers = std::min({count, usable_cpus(), max_copy_threads});
    std::vector<std::exception_ptr> faults(count);
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < count;) {
            try {
                body(i);
            } catch (...) {
                faults[i] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t w = 1; w < workers; ++w)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& fault : faults) {
        if (fault)
            std::rethrow_exception(fault);
    }
}

// Checks every texture page in order, each against the pixel budget before
// any pixel memory is taken; then copies their pixels out side by side,
// unless they are dropped (a dropped page keeps only its size); then checks
// that each page item lies inside its page.
std::vector<Image> read_pages(Bytes block, const Tables& t, Pixels pixels) {
    const std::size_t count = t.pages.size();
    const auto bytes_of = [&](std::size_t i) {
        return block.subspan(t.pages[i].offset, t.pages[i].size);
    };
    std::vector<texture_page::Size> sizes(count);
    std::uint64_t budget = format::max_total_page_pixels;
    for (std::size_t i = 0; i < count; ++i) {
        std::string error;
        const auto size = texture_page::read_size(bytes_of(i), budget, error);
        if (!size)
            throw BlockError("TXTR", "page " + std::to_string(i) + ": " + error);
        sizes[i] = *size;
        budget -= std::uint64_t(size->width) * size->height;
    }
    std::vector<Image> pages(count);
    if (pixels == Pixels::Keep) {
        parallel_for(
            count, [&](std::size_t i) { pages[i] = texture_page::decode(bytes_of(i), sizes[i]); });
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            pages[i].width = static_cast<int>(sizes[i].width);
            pages[i].height = static_cast<int>(sizes[i].height);
        }
    }
    for (std::size_t i = 0; i < t.items.size(); ++i) {
        const PageItem& item = t.items[i];
        const Image& page = pages[item.page];
        if (item.x + item.w > std::uint32_t(page.width) ||
            item.y + item.h > std::uint32_t(page.height)) {
            throw BlockError(
                "TPAG",
                "item " + std::to_string(i) + " lies outside page " + std::to_string(item.page));
        }
    }
    return pages;
}

// The picture of a page item. An item that is its whole page takes the page
// itself when nothing else is cut from it any more (`uses` counts down).
Image cut(std::vector<Image>& pages, std::vector<std::size_t>& uses, const PageItem& item) {
    Image& page = pages[item.page];
    const bool last_use = --uses[item.page] == 0;
    if (item.x == 0 && item.y == 0 && item.w == std::uint32_t(page.width) &&
        item.h == std::uint32_t(page.height)) {
        return last_use ? std::move(page) : page;
    }
    Image out;
    out.width = static_cast<int>(item.w);
    out.height = static_cast<int>(item.h);
    if (page.rgba.empty())
        return out;  // its pixels were dropped
    out.rgba.resize(std::size_t(item.w) * item.h * 4);
    for (std::uint32_t row = 0; row < item.h; ++row) {
        const std::uint8_t* src =
            page.rgba.data() + ((std::size_t(item.y) + row) * page.width + item.x) * 4;
        std::memcpy(out.rgba.data() + std::size_t(row) * item.w * 4, src, std::size_t(item.w) * 4);
    }
    return out;
}

GameData load(Bytes block, Pixels pixels, Samples samples) {
    const auto chunks = read_container(block);
    auto chunk = [&](const char* tag) { return chunks.at(tag); };
    auto offset_of = [&](const char* tag) { return std::size_t(chunk(tag).data() - block.data()); };

    GameData data;
    Tables t;
    read_strings(chunk("STRG"), t);
    t.pages = read_blobs(chunk("TXTR"), offset_of("TXTR"), "TXTR", "pages", "page");
    t.audio = read_blobs(chunk("AUDO"), offset_of("AUDO"), "AUDO", "audio entries", "entry");
    read_page_items(chunk("TPAG"), t);
    std::int32_t first_room = 0;
    read_general(chunk("GEN8"), t, data.options, first_room);
    read_sounds(chunk("SOND"), t, data.sounds);
    read_sprites(chunk("SPRT"), t, data.sprites);
    read_backgrounds(chunk("BGND"), t, data.backgrounds);
    read_paths(chunk("PATH"), t, data.paths);
    read_fonts(chunk("FONT"), t);
    read_options(chunk("OPTN"), t);
    read_objects(chunk("OBJT"), t, data.sprites.size(), data.objects);
    read_rooms(chunk("ROOM"), t, data, data.rooms);
    if (data.rooms.empty())
        throw BlockError("ROOM", "the game has no rooms");
    if (first_room < 0 || std::size_t(first_room) >= data.rooms.size()) {
        throw BlockError("GEN8",
                         "first room " + std::to_string(first_room) + " out of range (" +
                             std::to_string(data.rooms.size()) + " rooms)");
    }
    data.options.first_room = first_room;

    std::vector<Image> pages = read_pages(block, t, pixels);
    // How often each page is cut, counted by the same loops as the cuts below.
    std::vector<std::size_t> uses(pages.size(), 0);
    const auto count_use = [&](std::uint32_t item) { ++uses[t.items[item].page]; };
    for (std::size_t i = 0; i < data.sprites.size(); ++i) {
        std::for_each(t.sprite_items[i].begin(), t.sprite_items[i].end(), count_use);
    }
    for (std::size_t i = 0; i < data.backgrounds.size(); ++i)
        count_use(t.background_items[i]);
    for (std::size_t i = 0; i < t.all_fonts.size(); ++i)
        count_use(t.font_items[i]);
    std::vector<std::optional<WavData>> wavs(t.audio.size());
    for (std::size_t i = 0; i < t.audio.size(); ++i) {
        std::string error;
        wavs[i] = read_wav(
            block.subspan(t.audio[i].offset, t.audio[i].size), error, samples == Samples::Keep);
        if (!wavs[i])
            throw BlockError("AUDO", "entry " + std::to_string(i) + ": " + error);
    }

    for (std::size_t i = 0; i < data.sprites.size(); ++i) {
        for (std::uint32_t item : t.sprite_items[i])
            data.sprites[i].frames.push_back(cut(pages, uses, t.items[item]));
    }
    for (std::size_t i = 0; i < data.backgrounds.size(); ++i) {
        data.backgrounds[i].image = cut(pages, uses, t.items[t.background_items[i]]);
    }
    for (std::size_t i = 0; i < t.all_fonts.size(); ++i) {
        t.all_fonts[i].atlas = cut(pages, uses, t.items[t.font_items[i]]);
        if (i == t.default_font) {
            data.default_font = std::move(t.all_fonts[i]);
        } else {
            data.fonts.push_back(std::move(t.all_fonts[i]));
        }
    }
    // Each entry's samples go to the last sound that uses it; the others copy them.
    std::vector<std::size_t> audio_uses(wavs.size(), 0);
    for (const int audio : t.sound_audio) {
        if (audio >= 0)
            ++audio_uses[audio];
    }
    for (std::size_t i = 0; i < data.sounds.size(); ++i) {
        const int audio = t.sound_audio[i];
        if (audio < 0)
            continue;
        Sound& s = data.sounds[i];
        WavData& wav = *wavs[audio];
        s.channels = wav.channels;
        s.sample_rate = wav.sample_rate;
        s.samples = --audio_uses[audio] == 0 ? std::move(wav.samples) : wav.samples;
    }
    return data;
}

}  // namespace

std::optional<GameData> load_game_data(std::span<const std::uint8_t> block, std::string& error,
                                       Pixels pixels, Samples samples) {
    try {
        return load(block, pixels, samples);
    } catch (const BlockError& e) {
        error = e.what();
    } catch (const std::bad_alloc&) {
        error = "FORM: out of memory while loading";
    }
    return std::nullopt;
}

}  // namespace qs
