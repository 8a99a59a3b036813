// What the music tests share: the game's sources (sound volumes, hit
// sounds, rooms), the built music files decoded once per test program, and
// the songs' charts.
#pragma once

#include <string>

#include "engine/data/game_data.h"
#include "tools/audiokit/audio_files.h"
#include "tools/audiokit/gm_synth.h"
#include "tools/audiokit/stereo.h"
#include "tools/songgen/song_chart.h"

namespace qs::test {

// The game data read from the repository's sources.
const GameData& game_sources();
// The named sound of the game data (fails the program when absent).
const Sound& game_sound(const std::string& name);

// A music file built beside the game, decoded (cached per program).
const audiokit::DecodedSound& built_music(const std::string& file);
// Its samples as stereo at the mix rate (the files are stereo 44,100 Hz).
const audiokit::Stereo& built_stereo(const std::string& file);

// Song `song` (0 to 4): its chart read from its room.
songs::SongChart song_chart(std::size_t song);

// One FluidSynth with the GM SoundFont for the program.
audiokit::GmSynth& synth();

}  // namespace qs::test
