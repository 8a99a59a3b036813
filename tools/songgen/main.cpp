// songgen: renders a song file "<sound>.ogg" from its room's chart.
//
// Usage: qs_songgen ROOMS_DIR OUT_DIR SONG   (SONG 1 to 5)
// Reads ROOMS_DIR/NN_<room>.room for the song's notes and end line, arranges
// the song for a General MIDI band on the chart's beat grid, renders it to
// the room change plus a short ring-out, and writes OUT_DIR/<sound>.ogg.
// Run at build time; a chart edit re-times the music.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/media/ogg_encode.h"
#include "tools/audiokit/gm_synth.h"
#include "tools/roomgen/song_tempo.h"
#include "tools/songgen/arrangement.h"
#include "tools/songgen/song_chart.h"
#include "tools/songgen/song_render.h"
#include "tools/songgen/style.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ROOMS_DIR OUT_DIR SONG\n", argv[0]);
        return 2;
    }
    const std::string song_arg = argv[3];
    if (song_arg.size() != 1 || song_arg[0] < '1' || song_arg[0] > '5') {
        std::fprintf(stderr, "songgen: SONG must be 1 to 5\n");
        return 2;
    }
    const int song = song_arg[0] - '0';
    const auto& tempo = qs::content::song_tempos[static_cast<std::size_t>(song - 1)];
    char prefix[16];
    std::snprintf(prefix, sizeof prefix, "%02d_", song + 3);
    const std::filesystem::path room =
        std::filesystem::path(argv[1]) / (prefix + std::string(tempo.room) + ".room");
    qs::songs::SongChart chart;
    std::string error;
    if (!qs::songs::read_song_chart(room, chart, error)) {
        std::fprintf(stderr, "songgen: %s\n", error.c_str());
        return 1;
    }
    try {
        const qs::songs::Style style = qs::songs::song_styles()[static_cast<std::size_t>(song - 1)];
        qs::audiokit::GmSynth synth(QS_GM_SOUNDFONT);
        const qs::audiokit::Stereo mix = qs::songs::render_song(
            synth, qs::songs::arrange_song(chart, style, qs::songs::ring_out_seconds), style);
        const std::filesystem::path out =
            std::filesystem::path(argv[2]) / (std::string(tempo.sound) + ".ogg");
        std::filesystem::create_directories(out.parent_path());
        qs::media::OggSettings settings;
        settings.quality = 0.4f;
        settings.serial = 0x5150 + song;
        if (!qs::media::write_ogg_vorbis(out.string(), mix, settings, error)) {
            std::fprintf(stderr, "songgen: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "songgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
