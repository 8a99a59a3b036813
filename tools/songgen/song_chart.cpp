// Reads note times and the room-change time from a room file (see song_chart.h).
#include "tools/songgen/song_chart.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace qs::songs {

double room_change_seconds(int end_line_y) {
    // The end line stands at y + 6n after step n; it first overlaps row 544
    // when y + 6n + 9 >= 544.
    int step = 1;
    // With y = 0, step 89 reaches 543 and step 90 reaches 549, so the result is (90 + 41) / 30,
    // about 4.37 s. A line already low enough stops at step 1.
    while (end_line_y + 6 * step + 9 < 544)
        ++step;
    return (step + 41) / 30.0;
}

bool read_song_chart(const std::filesystem::path& room_file, SongChart& chart, std::string& error) {
    std::ifstream in(room_file);
    if (!in) {
        error = "cannot read " + room_file.string();
        return false;
    }
    // Drops whatever the caller's chart held, but only once the file has opened.
    chart = {};
    bool have_end = false;
    int nearest_end = 0;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string keyword, id, object;
        double x = 0, y = 0;
        if (!(fields >> keyword >> id >> object >> x >> y) || keyword != "instance")
            continue;
        if (object.size() == 6 && object.rfind("obj_p", 0) == 0 && object[5] >= '1' &&
            object[5] <= '4') {
            // The sixth character is the lane. A note at y = 544 sounds at 0 s and one at y = 4 at
            // 540 / 180 = 3 s.
            chart.hits.push_back({object[5] - '0', (544.0 - y) / 180.0});
        } else if (object == "obj_end_line") {
            const int iy = static_cast<int>(y);
            // The largest y arrives first, so that end line decides the room change.
            if (!have_end || iy > nearest_end)
                nearest_end = iy;
            have_end = true;
        }
    }
    if (chart.hits.empty() || !have_end) {
        error = room_file.string() + ": no notes or no end line";
        return false;
    }
    // Stable, so simultaneous notes keep their file order.
    std::stable_sort(chart.hits.begin(),
                     chart.hits.end(),
                     [](const ChartHit& a, const ChartHit& b) { return a.time < b.time; });
    chart.room_change = room_change_seconds(nearest_end);
    return true;
}

}  // namespace qs::songs
