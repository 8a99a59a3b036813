// Reads the sources once for all content tests (see content_fixture.h).
#include "tests/content/content_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "tools/packer/sources.h"

namespace qs::test {

// Loads the game data once per test program and offers lookups by name on it. The first call of
// sources() reads the files, and later calls return the same object, so the pointers and
// references handed out stay valid between tests. chart_of() builds on instances_of(), which in
// turn uses object_index().
const GameData& sources() {
    static const GameData data = [] {
        std::string error;
        std::optional<GameData> d = read_sources(QS_REPO_ROOT, error);
        // Without data no content test can run, so the program stops here with the reader's
        // message.
        if (!d) {
            std::fprintf(stderr, "cannot read the sources: %s\n", error.c_str());
            std::abort();
        }
        return std::move(*d);
    }();
    return data;
}

int object_index(const std::string& name) {
    const auto& objects = sources().objects;
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].name == name)
            return static_cast<int>(i);
    return -1;
}

int room_index(const std::string& name) {
    const auto& rooms = sources().rooms;
    for (std::size_t i = 0; i < rooms.size(); ++i)
        if (rooms[i].name == name)
            return static_cast<int>(i);
    return -1;
}

const Sprite* sprite(const std::string& name) {
    for (const Sprite& s : sources().sprites)
        if (s.name == name)
            return &s;
    return nullptr;
}

std::vector<RoomInstance> instances_of(const Room& room, const std::string& object) {
    // An unknown name gives -1, which matches no instance that has a real object index, so a
    // misspelt name looks like an empty result.
    const int index = object_index(object);
    std::vector<RoomInstance> out;
    for (const RoomInstance& i : room.instances)
        if (i.object == index)
            out.push_back(i);
    return out;
}

std::vector<ChartNote> chart_of(const Room& room) {
    std::vector<ChartNote> notes;
    for (int lane = 1; lane <= 4; ++lane)
        for (const RoomInstance& i : instances_of(room, "obj_p" + std::to_string(lane)))
            notes.push_back({lane, static_cast<int>(i.y)});
    // The lane breaks ties, which makes the order of a chord fixed: at -3432, lane 1 comes before
    // lane 3.
    std::sort(notes.begin(), notes.end(), [](const ChartNote& a, const ChartNote& b) {
        return a.y != b.y ? a.y > b.y : a.lane < b.lane;
    });
    return notes;
}

}  // namespace qs::test
