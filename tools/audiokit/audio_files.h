// Reading sound files back for measurement: Ogg Vorbis through
// libvorbisfile and WAV through libsndfile, as float samples.
#pragma once

#include <string>
#include <vector>

#include "tools/audiokit/stereo.h"

namespace qs::audiokit {

// A decoded file: interleaved samples at their own rate and channel count.
struct DecodedSound {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    std::size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// False with `error` set when the file cannot be read.
bool read_ogg(const std::string& path, DecodedSound& out, std::string& error);
bool read_wav(const std::string& path, DecodedSound& out, std::string& error);

}  // namespace qs::audiokit
