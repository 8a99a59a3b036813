// Encodes a stereo float render as an Ogg Vorbis file.
#pragma once

#include <string>
#include <vector>

namespace qs::songs {

// Writes interleaved stereo samples at 44,100 Hz as Ogg Vorbis (VBR at the
// given quality, -0.1 to 1). The stream serial number is fixed so the same
// samples give the same bytes. False with `error` set on failure.
bool write_ogg(const std::string& path, const std::vector<float>& stereo, float quality, int serial,
               std::string& error);

}  // namespace qs::songs
