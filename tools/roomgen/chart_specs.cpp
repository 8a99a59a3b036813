// The five song charts as definitions: the notes that are placed by hand and
// the counts the generator fills up to. The hand-placed notes carry each
// chart's shape: the opening phrase, the chords, the near-chords (a grace
// note a few pixels after its partner), the closest pair of each chart and
// the closing note.
#include "tools/roomgen/chart.h"
#include "tools/roomgen/song_tempo.h"

namespace qs::content {

std::vector<ChartSpec> song_chart_specs() {
    std::vector<ChartSpec> specs;

    // Song 1: a lane-3 call of eight notes, one bar apart and then closer,
    // answered by the chord, then the verses.
    ChartSpec s1;
    s1.room = std::string(song_tempos[0].room);
    s1.bpm = song_tempos[0].bpm;
    s1.lane_counts = {12, 8, 19, 7};
    s1.fixed = {{3, -672},
                {3, -1096},
                {3, -1528},
                {3, -1900},
                {3, -2184},
                {3, -2400},
                {3, -2608},
                {3, -2940},
                {3, -3192},
                {4, -3192},
                {3, -3624},
                {1, -3632},
                {1, -21168}};
    s1.same_lane_gap = 208;
    s1.any_gap = 8;
    s1.free_gap = 108;
    s1.free_from = -3632;
    s1.seed = 101;
    specs.push_back(s1);

    // Song 2: lane 3 opens alone, lane 1 answers; two chords near the end.
    ChartSpec s2;
    s2.room = std::string(song_tempos[1].room);
    s2.bpm = song_tempos[1].bpm;
    s2.lane_counts = {24, 13, 29, 13};
    s2.fixed = {{3, -604},
                {3, -1336},
                {3, -2064},
                {1, -2712},
                {3, -3072},
                {1, -9000},
                {1, -9192},
                {2, -20000},
                {4, -20168},
                {1, -32536},
                {3, -32536},
                {2, -35096},
                {3, -35096},
                {2, -38032}};
    s2.same_lane_gap = 192;
    s2.any_gap = 168;
    s2.free_gap = 168;
    s2.free_from = -3072;
    s2.seed = 201;
    specs.push_back(s2);

    // Song 3: the busiest chart; lanes 1 and 3 strike together again and
    // again, and a run of chords drives the last third.
    ChartSpec s3;
    s3.room = std::string(song_tempos[2].room);
    s3.bpm = song_tempos[2].bpm;
    s3.lane_counts = {29, 20, 52, 13};
    s3.fixed = {{3, -600},   {3, -960},   {3, -1304},  {1, -1672},  {3, -2040},  {1, -3432},
                {3, -3432},  {1, -3768},  {3, -3768},  {1, -4136},  {3, -4136},  {1, -7784},
                {3, -7784},  {1, -8592},  {3, -8592},  {1, -11392}, {3, -11392}, {1, -12832},
                {3, -12832}, {3, -16000}, {3, -16128}, {3, -21112}, {4, -21112}, {1, -22160},
                {3, -22160}, {2, -26800}, {4, -26800}, {1, -27304}, {3, -27304}, {2, -27560},
                {3, -27560}, {1, -27904}, {3, -27904}, {2, -28296}, {3, -28296}, {2, -30216},
                {3, -30216}, {3, -30352}, {1, -30392}, {2, -31152}, {4, -31152}, {1, -31856},
                {3, -31856}, {1, -32240}, {3, -32240}, {1, -32440}, {3, -32440}, {4, -32648}};
    s3.same_lane_gap = 128;
    s3.any_gap = 40;
    s3.free_gap = 100;
    s3.free_from = -2040;
    s3.seed = 301;
    specs.push_back(s3);

    // Song 4: a slow lane-3 opening, five notes, before lane 4 enters.
    ChartSpec s4;
    s4.room = std::string(song_tempos[3].room);
    s4.bpm = song_tempos[3].bpm;
    s4.lane_counts = {11, 10, 22, 6};
    s4.fixed = {{3, -952},
                {3, -1640},
                {3, -2248},
                {3, -3056},
                {3, -3792},
                {4, -4880},
                {1, -12576},
                {3, -12576},
                {2, -13240},
                {3, -13240},
                {3, -18000},
                {3, -18136},
                {1, -25712},
                {3, -25712},
                {1, -26384}};
    s4.same_lane_gap = 136;
    s4.any_gap = 136;
    s4.free_gap = 136;
    s4.free_from = -4880;
    s4.seed = 401;
    specs.push_back(s4);

    // Song 5: a short song without lane 3; lane 1 carries it and ends on a
    // quick double.
    ChartSpec s5;
    s5.room = std::string(song_tempos[4].room);
    s5.bpm = song_tempos[4].bpm;
    s5.lane_counts = {13, 4, 0, 2};
    s5.fixed = {
        {1, -2496}, {1, -3416}, {1, -3848}, {1, -4256}, {4, -4616}, {1, -9972}, {1, -10078}};
    s5.same_lane_gap = 106;
    s5.any_gap = 106;
    s5.free_gap = 150;
    s5.free_from = -4616;
    s5.seed = 501;
    specs.push_back(s5);

    return specs;
}

}  // namespace qs::content
