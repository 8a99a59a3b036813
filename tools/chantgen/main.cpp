// chantgen: sings the intro chant into resources/sounds/snd_K_R_V_.wav
// (44,100 Hz, 16-bit stereo, exactly 92,926 frames) under the repository
// root given as the only argument. Run by hand (target chantgen_run); the
// file is committed, and a test checks that the generator still makes it
// byte for byte.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "engine/media/wav_write.h"
#include "tools/audiokit/speech.h"
#include "tools/chantgen/chant.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REPO_ROOT\n", argv[0]);
        return 2;
    }
    try {
        qs::audiokit::Speaker voice("en");
        const auto samples = qs::chant::sing_chant(voice);
        const std::filesystem::path dir = std::filesystem::path(argv[1]) / "resources" / "sounds";
        std::filesystem::create_directories(dir);
        std::string error;
        if (!qs::media::write_wav((dir / "snd_K_R_V_.wav").string(), samples, 2, 44100, error)) {
            std::fprintf(stderr, "chantgen: %s\n", error.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "chantgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
