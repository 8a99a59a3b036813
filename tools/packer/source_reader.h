// The packer's source reader, shared by the files that read its parts: the
// field checks (source_reader.cpp), the resource tables
// (source_resources.cpp), the objects and rooms (source_rooms.cpp) and the
// game settings (sources.cpp). Internal to the packer.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/data/game_data.h"
#include "tools/packer/text_table.h"

namespace qs::sources {

namespace fs = std::filesystem;

enum class Assets { Skip, Load };

struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] inline void fail(const std::string& message) { throw SourceError(message); }

[[noreturn]] inline void fail_at(const TextTable& table, const TableRow& row,
                                 const std::string& what) {
    fail(table.file + ":" + std::to_string(row.line) + ": " + what);
}

class Reader {
public:
    Reader(fs::path root, Assets assets) : m_root(std::move(root)), m_assets(assets) {}

    GameData read() {
        read_sprites();
        read_backgrounds();
        read_paths();
        read_fonts();
        read_sounds();
        read_objects();
        read_rooms();
        read_game();
        return std::move(m_data);
    }

private:
    // Field checks (source_reader.cpp); each stops the reading with the file and line.
    TextTable table(const std::string& relative, char separator);

    // Checks the field count and that the index column counts up from 0.
    void check_row(const TextTable& t, const TableRow& row, std::size_t fields,
                   std::size_t expected_index);

    // Registers a resource name: a C++ identifier, unique across every kind.
    void add_name(const TextTable& t, const TableRow& row, const std::string& name,
                  std::map<std::string, int>& kind, int index);

    int integer(const TextTable& t, const TableRow& row, std::size_t field, const char* what,
                long long low = -(1ll << 30), long long high = 1ll << 30);

    bool boolean(const TextTable& t, const TableRow& row, std::size_t field, const char* what);

    int lookup(const TextTable& t, const TableRow& row, const std::string& name,
               const std::map<std::string, int>& kind, const char* what);

    std::vector<std::uint8_t> file_bytes(const fs::path& relative);

    Image picture(const fs::path& relative, int width, int height);

    // The resource tables (source_resources.cpp).
    void read_sprites();
    void read_backgrounds();
    void read_paths();
    Font font_row(const TextTable& t, const TableRow& row);
    void read_fonts();
    void read_sounds();

    // The objects and the rooms (source_rooms.cpp).
    void read_objects();
    // One `background SLOT key=value ...` line.
    void background_line(const TextTable& t, const TableRow& row, Room& room);
    void instance_line(const TextTable& t, const TableRow& row, Room& room);
    Room room_file(const fs::path& relative, const std::string& expected_name);
    void read_rooms();

    // The game settings (sources.cpp).
    void read_game();

    fs::path m_root;
    Assets m_assets;
    GameData m_data;
    std::set<std::string> m_all_names;
    std::set<int> m_instance_ids;
    std::map<std::string, int> m_sprites, m_backgrounds, m_paths, m_fonts, m_sounds, m_objects,
        m_rooms;
};

}  // namespace qs::sources
