// qs_packer: builds the game's data from its plain source files.
//
//   qs_packer block REPO_ROOT OUT.bin    the packed block (pictures, sounds, fonts)
//   qs_packer ids REPO_ROOT OUT.h        resource_ids.h, from the tables alone
//
// Any fault prints one line naming the file and exits with status 1; an
// output is replaced only once it is complete, so a failed run leaves none.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/packer/block_writer.h"
#include "tools/packer/resource_ids_header.h"
#include "tools/packer/sources.h"

namespace {

bool write_file(const std::filesystem::path& path, const char* bytes, std::size_t size,
                std::string& error) {
    const std::filesystem::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes, static_cast<std::streamsize>(size));
        if (!out) {
            error = temp.string() + ": cannot be written";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

int fail(const std::string& message) {
    std::fprintf(stderr, "qs_packer: %s\n", message.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return fail("usage: qs_packer block|ids REPO_ROOT OUTPUT");
    const std::string mode = argv[1];
    const std::filesystem::path root = argv[2], output = argv[3];
    std::string error;
    if (mode == "ids") {
        auto data = qs::read_source_tables(root, error);
        if (!data)
            return fail(error);
        const std::string header = qs::resource_ids_header(*data);
        // An unchanged header is left alone so nothing that includes it rebuilds.
        std::ifstream old(output, std::ios::binary);
        const std::string current((std::istreambuf_iterator<char>(old)),
                                  std::istreambuf_iterator<char>());
        if (old && current == header)
            return 0;
        if (!write_file(output, header.data(), header.size(), error))
            return fail(error);
        return 0;
    }
    if (mode == "block") {
        auto data = qs::read_sources(root, error);
        if (!data)
            return fail(error);
        auto block = qs::write_game_data(*data, error);
        if (!block)
            return fail(error);
        if (!write_file(output, reinterpret_cast<const char*>(block->data()), block->size(), error))
            return fail(error);
        return 0;
    }
    return fail("unknown mode " + mode + " (block or ids)");
}
