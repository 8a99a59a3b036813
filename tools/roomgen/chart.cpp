// Chart generation and the check of a chart's facts (see chart.h).
#include "tools/roomgen/chart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "tools/roomgen/song_tempo.h"

namespace qs::content {
namespace {

// Time order: descending y; at one y, ascending lane.
bool earlier(const Note& a, const Note& b) { return a.y != b.y ? a.y > b.y : a.lane < b.lane; }

// Halving, rounding and doubling always lands on an even number: -675.4 becomes -337.7, then -338,
// then -676.
int round_to_even(double v) { return 2 * static_cast<int>(std::lround(v / 2.0)); }

// How strongly a sixteenth position within a 4/4 bar invites a note.
double step_weight(int step) {
    // Only the ratios matter, since positions are drawn in proportion to weight. Odd steps stay
    // above zero, so they can still be picked once better places are used up.
    static constexpr std::array<double, 16> weights{1.00,
                                                    0.02,
                                                    0.10,
                                                    0.02,
                                                    0.30,
                                                    0.02,
                                                    0.12,
                                                    0.02,
                                                    0.55,
                                                    0.02,
                                                    0.10,
                                                    0.02,
                                                    0.30,
                                                    0.04,
                                                    0.16,
                                                    0.06};
    return weights[static_cast<std::size_t>(step)];
}

// How busy each bar of an eight-bar phrase is; the last bar is a breath,
// except for its pick-up into the next phrase.
double bar_weight(int bar_in_phrase, int step) {
    static constexpr std::array<double, 8> weights{1.0, 0.5, 0.8, 0.45, 1.0, 0.6, 0.9, 0.2};
    double w = weights[static_cast<std::size_t>(bar_in_phrase)];
    // Steps 12 to 15 of the last bar rise from 0.2 to 0.8, close to a normal bar.
    if (bar_in_phrase == 7 && step >= 12)
        w *= 4.0;
    return w;
}

struct Candidate {
    int y;
    double weight;
};

// One attempt at filling a spec with one seed; empty when it runs dry.
std::vector<Note> try_fill(const ChartSpec& spec, std::uint32_t seed) {
    // One generator feeds the phrase intensities, then the positions, then the lanes. Adding,
    // dropping or reordering a draw changes the chart that a seed gives.
    std::mt19937 rng(seed);
    std::vector<Note> notes = spec.fixed;
    std::sort(notes.begin(), notes.end(), earlier);
    // spec.fixed must not be empty. After the sort its front is the earliest note and its back the
    // latest, and free notes go strictly between them.
    const int first = notes.front().y;
    const int last = notes.back().y;
    const double grid = sixteenth_pixels(spec.bpm);

    // Each eight-bar phrase gets its own intensity, so the song breathes
    // between calmer and busier stretches.
    std::uniform_real_distribution<double> intensity(0.35, 1.6);
    std::map<int, double> phrase_intensity;
    std::vector<Candidate> candidates;
    for (int n = 1;; ++n) {
        // Each position is worked out from the first note, so rounding errors do not add up along
        // the song. The loop ends only if the grid step is positive.
        const int y = round_to_even(first - n * grid);
        if (y <= last)
            break;
        // Skipped positions still advance n, so bars and phrases stay counted from the first note.
        if (y >= spec.free_from)
            continue;
        // The first note is step 0 of bar 0. For example, n = 130 is bar 8, which is step 2 of the
        // first bar in phrase 1.
        const int bar = n / 16;
        const int phrase = bar / 8;
        if (!phrase_intensity.count(phrase))
            phrase_intensity[phrase] = intensity(rng);
        const double w =
            step_weight(n % 16) * bar_weight(bar % 8, n % 16) * phrase_intensity[phrase];
        candidates.push_back({y, w});
    }

    int wanted = 0;
    for (int c : spec.lane_counts)
        wanted += c;
    // For song 1 this is 12 + 8 + 19 + 7 = 46 notes less 13 fixed ones, leaving 33 to place.
    wanted -= static_cast<int>(spec.fixed.size());

    std::vector<int> free_ys;
    // At this stage `notes` holds just the fixed notes. A distance of exactly free_gap is allowed;
    // with a positive gap no free note can share a y with another note, so free notes never form
    // chords.
    auto far_enough = [&](int y) {
        for (const Note& n : notes)
            if (std::abs(n.y - y) < spec.free_gap)
                return false;
        for (int f : free_ys)
            if (std::abs(f - y) < spec.free_gap)
                return false;
        return true;
    };
    while (static_cast<int>(free_ys.size()) < wanted) {
        double total = 0;
        for (const Candidate& c : candidates)
            total += c.weight;
        // Running out of positions abandons this seed, and make_chart goes on to the next.
        if (candidates.empty() || total <= 0)
            return {};
        // Weighted draw: with weights 0.3, 0.1 and 0.6, a pick of 0.35 falls to 0.05 and then
        // -0.05, choosing the second. The last candidate takes whatever rounding leaves over.
        double pick = std::uniform_real_distribution<double>(0, total)(rng);
        std::size_t i = 0;
        for (; i + 1 < candidates.size(); ++i) {
            pick -= candidates[i].weight;
            if (pick <= 0)
                break;
        }
        const int y = candidates[i].y;
        // Removed even when refused: placed notes never move, so a position too close now stays
        // too close. This also guarantees that the loop ends.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
        if (far_enough(y))
            free_ys.push_back(y);
    }
    std::sort(free_ys.begin(), free_ys.end(), std::greater<>());

    // Lanes: what is left of each lane's count, handed out in time order,
    // preferring a step to the neighbouring key over a leap.
    std::array<int, 4> remaining = spec.lane_counts;
    for (const Note& n : spec.fixed)
        --remaining[static_cast<std::size_t>(n.lane - 1)];
    // More fixed notes in a lane than its count allows cannot be mended by any draw.
    for (int r : remaining)
        if (r < 0)
            return {};
    for (int y : free_ys) {
        // The lane of the latest note before y.
        int previous = 3;
        // 1 means no earlier note found yet, which cannot clash with a real y because those are
        // negative. The whole list is scanned since new notes are appended out of order; for a
        // chord the lower lane wins.
        int previous_y = 1;
        for (const Note& n : notes)
            if (n.y > y && (previous_y == 1 || n.y < previous_y)) {
                previous_y = n.y;
                previous = n.lane;
            }
        // Indexed by the distance in lanes from the previous note: same lane, neighbour, two away,
        // three away.
        static constexpr std::array<double, 4> step_preference{0.5, 1.0, 0.55, 0.25};
        std::array<double, 4> weight{};
        double total = 0;
        int left = 0;
        for (int r : remaining)
            left += r;
        for (int lane = 1; lane <= 4; ++lane) {
            const int r = remaining[static_cast<std::size_t>(lane - 1)];
            if (r == 0)
                continue;
            bool clear = true;
            // Looks both ways in time, because fixed notes later in the song are already in the
            // list.
            for (const Note& n : notes)
                if (n.lane == lane && std::abs(n.y - y) < spec.same_lane_gap)
                    clear = false;
            if (!clear)
                continue;
            // The share of notes still owed steers each lane towards its count. With 2 of 20 left
            // in a neighbouring lane the weight is 0.1 * 1.0; with 8 of 20 in the same lane it is
            // 0.4 * 0.5 = 0.2.
            const double w = static_cast<double>(r) / left *
                             step_preference[static_cast<std::size_t>(std::abs(lane - previous))];
            weight[static_cast<std::size_t>(lane - 1)] = w;
            total += w;
        }
        if (total <= 0)
            return {};
        double pick = std::uniform_real_distribution<double>(0, total)(rng);
        int lane = 1;
        for (; lane < 4; ++lane) {
            pick -= weight[static_cast<std::size_t>(lane - 1)];
            if (pick <= 0 && weight[static_cast<std::size_t>(lane - 1)] > 0)
                break;
        }
        // Rounding can carry the loop to lane 4 even if that lane is barred. Stepping back finds a
        // usable lane, since total is above zero.
        while (weight[static_cast<std::size_t>(lane - 1)] <= 0)
            --lane;
        --remaining[static_cast<std::size_t>(lane - 1)];
        notes.push_back({lane, y});
    }
    std::sort(notes.begin(), notes.end(), earlier);
    return notes;
}

}  // namespace

std::vector<Note> make_chart(const ChartSpec& spec, std::string& error) {
    // Tries up to 5000 seeds in order and keeps the first chart that passes. try_fill keeps free
    // notes apart but does not aim for facts such as the remainders, so each result is checked.
    for (std::uint32_t seed = spec.seed; seed < spec.seed + 5000; ++seed) {
        std::vector<Note> notes = try_fill(spec, seed);
        if (!notes.empty() && check_chart(spec, notes).empty())
            return notes;
    }
    error = spec.room + ": no seed gives a chart that keeps its facts";
    return {};
}

// Works on sorted copies, so the caller's order does not matter, and gathers the faults into one
// message instead of stopping at the first. spec.fixed must hold at least one note.
std::string check_chart(const ChartSpec& spec, const std::vector<Note>& chart) {
    std::ostringstream out;
    std::vector<Note> notes = chart;
    std::sort(notes.begin(), notes.end(), earlier);
    std::vector<Note> fixed = spec.fixed;
    std::sort(fixed.begin(), fixed.end(), earlier);
    if (notes.empty())
        return "empty chart";

    std::array<int, 4> counts{};
    std::set<int> remainders;
    for (const Note& n : notes) {
        if (n.lane < 1 || n.lane > 4)
            out << "bad lane " << n.lane << "; ";
        else
            ++counts[static_cast<std::size_t>(n.lane - 1)];
        if (n.y >= 0 || n.y % 2 != 0)
            out << "y " << n.y << " not negative and even; ";
        // In C++ the remainder of a negative number is not positive, so 6 is added: -3632 % 6 is
        // -2, which becomes 4. Even values can give only 0, 2 or 4.
        remainders.insert(((n.y % 6) + 6) % 6);
    }
    if (counts != spec.lane_counts)
        out << "lane counts differ; ";
    if (remainders.size() != 3)
        out << "not all remainders 0, 2, 4; ";
    if (notes.front() != fixed.front())
        out << "first note differs; ";
    if (notes.back() != fixed.back())
        out << "last note differs; ";
    for (const Note& f : fixed)
        if (std::find(notes.begin(), notes.end(), f) == notes.end())
            out << "fixed note at " << f.y << " missing; ";
    // The opening rows: every note before the free stretch is a fixed one.
    for (const Note& n : notes)
        if (n.y >= spec.free_from && std::find(fixed.begin(), fixed.end(), n) == fixed.end())
            out << "extra note " << n.y << " among the opening rows; ";

    std::map<int, std::vector<int>> by_y;
    for (const Note& n : notes)
        by_y[n.y].push_back(n.lane);
    std::map<int, std::vector<int>> fixed_by_y;
    for (const Note& n : fixed)
        fixed_by_y[n.y].push_back(n.lane);
    for (const auto& [y, lanes] : by_y) {
        if (lanes.size() > 2)
            out << "more than two notes at " << y << "; ";
        std::set<int> distinct(lanes.begin(), lanes.end());
        if (distinct.size() != lanes.size())
            out << "one lane twice at " << y << "; ";
        const bool chord = lanes.size() > 1;
        // Together with the limit of two notes and the test that fixed notes are present, this
        // means a chord must be exactly its fixed pair.
        const bool fixed_chord = fixed_by_y.count(y) && fixed_by_y[y].size() > 1;
        if (chord != fixed_chord)
            out << "chord mismatch at " << y << "; ";
    }

    int any_gap = 1 << 30;
    // Keys are distinct y values, so the two notes of a chord do not count as a gap of 0.
    for (auto it = by_y.begin(); std::next(it) != by_y.end(); ++it)
        any_gap = std::min(any_gap, std::next(it)->first - it->first);
    // The gap must be met exactly, not merely respected. In song 1 the fixed notes at -3624 and
    // -3632 supply the 8.
    if (any_gap != spec.any_gap)
        out << "smallest gap " << any_gap << " not " << spec.any_gap << "; ";
    int lane_gap = 1 << 30;
    for (int lane = 1; lane <= 4; ++lane) {
        int previous = 0;
        bool have = false;
        for (const Note& n : notes) {
            if (n.lane != lane)
                continue;
            // A lane's first note has nothing to be measured against, and a lane may be empty, as
            // lane 3 is in song 5. Notes run in descending y, so the difference is not negative.
            if (have)
                lane_gap = std::min(lane_gap, previous - n.y);
            previous = n.y;
            have = true;
        }
    }
    if (lane_gap != spec.same_lane_gap)
        out << "smallest lane gap " << lane_gap << " not " << spec.same_lane_gap << "; ";
    return out.str();
}

}  // namespace qs::content
