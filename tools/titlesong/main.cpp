// titlesong: renders the title song's two recordings, "title_song.ogg"
// (uncensored) and "title_song_clean.ogg", beside the game executable.
//
// Usage: qs_titlesong OUT_DIR
// Run at build time. Both files hold exactly one loop of the tune.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/media/ogg_encode.h"
#include "tools/audiokit/gm_synth.h"
#include "tools/audiokit/speech.h"
#include "tools/titlesong/title_render.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    try {
        qs::audiokit::GmSynth synth(QS_GM_SOUNDFONT);
        qs::audiokit::Speaker voice("en");
        const qs::title::TitleRecordings songs = qs::title::render_title(synth, voice);
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);
        std::string error;
        qs::media::OggSettings settings;
        settings.quality = 0.4f;
        settings.serial = 0x7171;
        const bool wrote = qs::media::write_ogg_vorbis(
            (dir / "title_song.ogg").string(), songs.uncensored, settings, error);
        settings.serial = 0x7172;
        if (!wrote || !qs::media::write_ogg_vorbis(
                          (dir / "title_song_clean.ogg").string(), songs.clean, settings, error)) {
            std::fprintf(stderr, "titlesong: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "titlesong: %s\n", e.what());
        return 1;
    }
    return 0;
}
