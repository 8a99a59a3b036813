// qs_audio_facts: prints what a listener would notice of sound files.
//
// Usage: qs_audio_facts FILE...   (Ogg Vorbis or WAV)
// For each file: length, integrated loudness (LUFS), true peak (dBTP) and
// the 1-8 kHz band against the whole (dB).
#include <cstdio>
#include <string>

#include "tools/audiokit/audio_files.h"
#include "tools/audiokit/loudness.h"
#include "tools/audiokit/spectrum.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE...\n", argv[0]);
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        qs::audiokit::DecodedSound sound;
        std::string error;
        const bool ogg = path.size() > 4 && path.substr(path.size() - 4) == ".ogg";
        if (!(ogg ? qs::audiokit::read_ogg(path, sound, error)
                  : qs::audiokit::read_wav(path, sound, error))) {
            std::fprintf(stderr, "qs_audio_facts: %s\n", error.c_str());
            status = 1;
            continue;
        }
        qs::audiokit::Stereo stereo;
        for (std::size_t n = 0; n < sound.frames(); ++n)
            for (int c = 0; c < 2; ++c)
                stereo.push_back(
                    sound.samples[n * static_cast<std::size_t>(sound.channels) +
                                  static_cast<std::size_t>(sound.channels == 2 ? c : 0)]);
        std::printf("%s: %.3f s, %d ch, %.2f LUFS, %.2f dBTP, 1-8 kHz %.2f dB\n",
                    path.c_str(),
                    static_cast<double>(sound.frames()) / sound.rate,
                    sound.channels,
                    qs::audiokit::integrated_loudness(stereo),
                    qs::audiokit::true_peak_db(stereo),
                    qs::audiokit::band_balance_db(stereo, 1000, 8000));
    }
    return status;
}
