// Source reading, in dependency order: sprites, backgrounds, paths, fonts and
// sounds first, then the objects that name sprites, then the rooms that name
// objects and backgrounds, and last the game settings that name a room.
// Every table must list its indices densely from 0 in order; every name is
// unique across all kinds, since resource_ids.h puts them in one namespace.
//
// This file reads the game settings and holds the entry points; the other
// parts are read in source_resources.cpp and source_rooms.cpp.
#include "tools/packer/sources.h"

#include <set>

#include "tools/packer/source_reader.h"

namespace qs {
namespace sources {

void Reader::read_game() {
    const TextTable t = table("resources/game.txt", ' ');
    std::set<std::string> seen;
    GameOptions& g = m_data.options;
    for (const TableRow& row : t.rows) {
        const std::string& key = row.fields[0];
        if (key != "setting" && !seen.insert(key).second)
            fail_at(t, row, key + " given twice");
        std::string value;
        for (std::size_t i = 1; i < row.fields.size(); ++i)
            value += (i > 1 ? " " : "") + row.fields[i];
        auto number = [&] { return integer(t, row, 1, key.c_str(), 1, 1 << 20); };
        auto flag = [&] { return boolean(t, row, 1, key.c_str()); };
        if (key == "setting") {
            if (row.fields.size() != 3)
                fail_at(t, row, "setting takes a name and one value");
            for (const auto& setting : g.settings) {
                if (setting.first == row.fields[1])
                    fail_at(t, row, "setting " + setting.first + " given twice");
            }
            g.settings.emplace_back(row.fields[1], row.fields[2]);
            continue;
        }
        if (key != "name" && key != "caption" && row.fields.size() != 2)
            fail_at(t, row, key + " takes one value");
        if (key == "name")
            g.name = value;
        else if (key == "caption")
            g.caption = value;
        else if (key == "window_width")
            g.window_width = number();
        else if (key == "window_height")
            g.window_height = number();
        else if (key == "room_speed")
            g.room_speed = number();
        else if (key == "first_room")
            g.first_room = lookup(t, row, value, m_rooms, "room");
        else if (key == "sizeable")
            g.sizeable = flag();
        else if (key == "minimise_box")
            g.minimise_box = flag();
        else if (key == "maximise_box")
            g.maximise_box = flag();
        else if (key == "fullscreen_switch")
            g.fullscreen_switch = flag();
        else if (key == "show_cursor")
            g.show_cursor = flag();
        else
            fail_at(t, row, "unknown setting " + key);
    }
    for (const char* key : {"name", "window_width", "window_height", "room_speed", "first_room"}) {
        if (!seen.count(key))
            fail(t.file + ": no " + key + " line");
    }
    if (g.first_room < 0)
        fail(t.file + ": first_room must name a room");
}

namespace {

std::optional<GameData> read_all(const fs::path& root, Assets assets, std::string& error) {
    try {
        return Reader(root, assets).read();
    } catch (const SourceError& e) {
        error = e.what();
    }
    return std::nullopt;
}

}  // namespace
}  // namespace sources

std::optional<GameData> read_sources(const std::filesystem::path& repo_root, std::string& error) {
    return sources::read_all(repo_root, sources::Assets::Load, error);
}

std::optional<GameData> read_source_tables(const std::filesystem::path& repo_root,
                                           std::string& error) {
    return sources::read_all(repo_root, sources::Assets::Skip, error);
}

}  // namespace qs
