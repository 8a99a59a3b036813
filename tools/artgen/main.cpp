// artgen: draws the note-play pictures into resources/sprites/ and
// resources/backgrounds/.
//
// Usage: qs_artgen REPO_ROOT
// The output is committed so an artist can replace any picture; the sizes,
// origins and boxes live in resources/sprites.tsv.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/artgen/sprites.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s REPO_ROOT\n", argv[0]);
        return 2;
    }
    const std::filesystem::path resources = std::filesystem::path(argv[1]) / "resources";
    for (const auto& file : qs::art::art_files()) {
        const std::filesystem::path path = resources / file.path;
        std::filesystem::create_directories(path.parent_path());
        std::string error;
        if (!qs::art::save_png(file.picture, path.string(), error)) {
            std::fprintf(stderr, "artgen: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
