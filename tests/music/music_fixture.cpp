// The music tests' shared data (see music_fixture.h).
#include "tests/music/music_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "tools/packer/sources.h"
#include "tools/roomgen/song_tempo.h"

namespace qs::test {
namespace {

// Loads what the music tests share and keeps the game data, the decoded files and the synth in
// function statics, each made on first use and returned by reference. Charts are read anew on each
// call and returned by value. Any failed load or lookup prints its message and aborts the whole
// test program, so callers never have to check a result.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

}  // namespace

const GameData& game_sources() {
    static const GameData data = [] {
        std::string error;
        std::optional<GameData> d = read_sources(QS_REPO_ROOT, error);
        if (!d)
            fail("cannot read the sources: " + error);
        return std::move(*d);
    }();
    return data;
}

const Sound& game_sound(const std::string& name) {
    for (const Sound& s : game_sources().sounds)
        if (s.name == name)
            return s;
    fail("no sound " + name);
}

const audiokit::DecodedSound& built_music(const std::string& file) {
    static std::map<std::string, audiokit::DecodedSound> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        audiokit::DecodedSound sound;
        std::string error;
        if (!audiokit::read_ogg(std::string(QS_GAME_DIR) + "/" + file, sound, error))
            fail(error);
        // Adding to a std::map leaves its other elements in place, so a test can hold one file's
        // reference while it loads another.
        it = cache.emplace(file, std::move(sound)).first;
    }
    return it->second;
}

const audiokit::Stereo& built_stereo(const std::string& file) {
    const audiokit::DecodedSound& sound = built_music(file);
    if (sound.channels != 2 || sound.rate != audiokit::sample_rate)
        fail(file + " is not 44,100 Hz stereo");
    return sound.samples;
}

songs::SongChart song_chart(std::size_t song) {
    char prefix[16];
    // Room files are numbered four ahead of the songs: song 0 reads "04_" and song 4 "08_".
    std::snprintf(prefix, sizeof prefix, "%02zu_", song + 4);
    const std::string room = std::string(QS_REPO_ROOT) + "/rooms/" + prefix +
                             std::string(content::song_tempos[song].room) + ".room";
    songs::SongChart chart;
    std::string error;
    if (!songs::read_song_chart(room, chart, error))
        fail(error);
    return chart;
}

audiokit::GmSynth& synth() {
    static audiokit::GmSynth s(QS_GM_SOUNDFONT);
    return s;
}

}  // namespace qs::test
