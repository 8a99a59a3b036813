// roomgen: writes the song rooms rooms/03_rm_song_base.room to
// rooms/08_rm_song_KRV_Tindlemoor.room from the chart definitions.
//
// Usage: qs_roomgen REPO_ROOT
// The output is committed; run this after changing a chart definition.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tools/roomgen/song_room.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REPO_ROOT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path rooms = std::filesystem::path(argv[1]) / "rooms";
    std::string error;
    const auto defs = qs::content::song_room_defs(error);
    if (defs.empty()) {
        std::fprintf(stderr, "roomgen: %s\n", error.c_str());
        return 1;
    }
    for (const auto& def : defs) {
        char prefix[16];
        std::snprintf(prefix, sizeof prefix, "%02d_", def.index);
        const std::filesystem::path file = rooms / (prefix + def.name + ".room");
        std::ofstream out(file, std::ios::binary);
        out << qs::content::song_room_text(def);
        if (!out) {
            std::fprintf(stderr, "roomgen: cannot write %s\n", file.c_str());
            return 1;
        }
        std::printf("%s: %zu notes\n", file.c_str(), def.notes.size());
    }
    return 0;
}
