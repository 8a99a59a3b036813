// frontart: draws the front end's sprite frames and backgrounds, writing
// them under the repository root given as the only argument:
//   resources/sprites/<name>_<frame>.png, resources/backgrounds/<name>.png.
// Everything is deterministic: the same program writes the same files.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/frontart/art.h"
#include "tools/frontart/png_file.h"

namespace {

using namespace qs::frontart;

// Writes frame i of each sprite as name_i.png, counting from 0, into a folder that main has
// already created. The first failure is printed and ends the run of writes, so files written
// before it stay on disk.
bool write_sprites(const std::filesystem::path& folder, const std::vector<SpriteArt>& sprites) {
    for (const SpriteArt& sprite : sprites) {
        for (std::size_t frame = 0; frame < sprite.frames.size(); ++frame) {
            const std::string path =
                (folder / (sprite.name + "_" + std::to_string(frame) + ".png")).string();
            std::string error;
            if (!write_picture_png(path, sprite.frames[frame], error)) {
                std::fprintf(stderr, "frontart: %s\n", error.c_str());
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Exit codes: 0 when every picture was written, 1 when drawing or writing failed, 2 when the
// argument count is wrong.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: frontart REPO_ROOT\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::filesystem::path sprites = root / "resources" / "sprites";
    const std::filesystem::path backgrounds = root / "resources" / "backgrounds";
    // Creates missing parent folders too and leaves existing ones alone; this comes before any
    // picture is written.
    std::filesystem::create_directories(sprites);
    std::filesystem::create_directories(backgrounds);
    const std::string font_dir = QS_FONT_DIR;
    const FontFiles fonts{font_dir + "/LiberationSans-Bold.ttf",
                          font_dir + "/LiberationSans-BoldItalic.ttf",
                          font_dir + "/LiberationSerif-BoldItalic.ttf"};
    try {
        // The || chain draws and writes one set at a time, left to right. After a failed set the
        // later ones are not even drawn.
        if (!write_sprites(sprites, draw_ui_sprites(fonts)) ||
            !write_sprites(sprites, draw_logo_sprites(fonts)) ||
            !write_sprites(sprites, draw_people_sprites())) {
            return 1;
        }
        // A background holds a single picture, so its file name carries no frame number.
        for (const BackgroundArt& background : draw_backgrounds(fonts)) {
            std::string error;
            if (!write_picture_png((backgrounds / (background.name + ".png")).string(),
                                   background.picture,
                                   error)) {
                std::fprintf(stderr, "frontart: %s\n", error.c_str());
                return 1;
            }
        }
    } catch (const std::exception& e) {
        // Exceptions thrown while drawing end the run with the same exit code as a failed write.
        std::fprintf(stderr, "frontart: %s\n", e.what());
        return 1;
    }
    return 0;
}
