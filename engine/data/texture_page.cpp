// Storing and reading texture pages (see texture_page.h).
#include "engine/data/texture_page.h"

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
    out.reserve(header_size + image.rgba.size());
    put32(out, static_cast<std::uint32_t>(image.width));
    put32(out, static_cast<std::uint32_t>(image.height));
    out.insert(out.end(), image.rgba.begin(), image.rgba.end());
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
    if (page.size() - header_size != area * 4) {
        error = pixels + " need " + std::to_string(area * 4) + " bytes, the page holds " +
                std::to_string(page.size() - header_size);
        return std::nullopt;
    }
    return size;
}

Image decode(std::span<const std::uint8_t> page, Size size) {
    // Built from the bytes, not resized first: the memory is written once.
    return Image{static_cast<int>(size.width),
                 static_cast<int>(size.height),
                 std::vector<std::uint8_t>(page.begin() + header_size, page.end())};
}

}  // namespace qs::texture_page
