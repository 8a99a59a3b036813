// Storing and decoding texture pages with LZ4 (see texture_page.h). The
// packer spends its time on the high-compression encoder; the loader's
// LZ4_decompress_safe never writes outside the page nor reads outside the
// stored bytes, whatever they hold.
#include "engine/data/texture_page.h"

#include <lz4.h>
#include <lz4hc.h>

#include <climits>

#include "engine/data/format.h"

namespace qs::texture_page {
namespace {

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t get32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

}  // namespace

std::vector<std::uint8_t> encode(const Image& image) {
    std::vector<std::uint8_t> out;
    put32(out, static_cast<std::uint32_t>(image.width));
    put32(out, static_cast<std::uint32_t>(image.height));
    const int size = static_cast<int>(image.rgba.size());
    out.resize(header_size + static_cast<std::size_t>(LZ4_compressBound(size)));
    const int packed = LZ4_compress_HC(reinterpret_cast<const char*>(image.rgba.data()),
                                       reinterpret_cast<char*>(out.data() + header_size),
                                       size,
                                       LZ4_compressBound(size),
                                       LZ4HC_CLEVEL_MAX);
    out.resize(header_size + static_cast<std::size_t>(packed));
    return out;
}

std::optional<Size> read_size(std::span<const std::uint8_t> page, std::uint64_t pixels_left,
                              std::string& error) {
    if (page.size() < header_size) {
        error = "header cut off (" + std::to_string(page.size()) + " bytes)";
        return std::nullopt;
    }
    const Size size{get32(page.data()), get32(page.data() + 4)};
    const std::uint64_t area = std::uint64_t(size.width) * size.height;
    const std::string pixels =
        std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
    if (area == 0 || size.width > format::max_page_side || size.height > format::max_page_side) {
        error = pixels + " is not 1 to " + std::to_string(format::max_page_side) + " on a side";
        return std::nullopt;
    }
    if (area > pixels_left) {
        error = pixels + " is more than the " + std::to_string(pixels_left) + " left for the pages";
        return std::nullopt;
    }
    return size;
}

bool decode(std::span<const std::uint8_t> page, Size size, Image& out, std::string& error) {
    const std::size_t bytes = std::size_t(size.width) * size.height * 4;
    const std::size_t packed = page.size() - header_size;
    out.width = static_cast<int>(size.width);
    out.height = static_cast<int>(size.height);
    out.rgba.resize(bytes);
    // LZ4 counts in int; a page too large for that cannot be one it wrote.
    const int decoded =
        bytes > INT_MAX || packed > INT_MAX
            ? -1
            : LZ4_decompress_safe(reinterpret_cast<const char*>(page.data()) + header_size,
                                  reinterpret_cast<char*>(out.rgba.data()),
                                  static_cast<int>(packed),
                                  static_cast<int>(bytes));
    if (decoded < 0 || std::size_t(decoded) != bytes) {
        error = "pixels do not decode to " + std::to_string(size.width) + " x " +
                std::to_string(size.height);
        return false;
    }
    return true;
}

}  // namespace qs::texture_page
