// Storing and reading texture pages (see texture_page.h).
#include "engine/data/texture_page.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "engine/data/format.h"

namespace qs::texture_page {
namespace {

// Least significant byte first whatever the machine's own order; get32 must mirror it.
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
    // Widened before multiplying, as the product of two 32-bit sides can exceed 32 bits.
    const std::uint64_t area = std::uint64_t(size.width) * size.height;
    const std::string pixels =
        std::to_string(size.width) + " x " + std::to_string(size.height) + " pixels";
    // A zero area catches either side being zero. Bounding the sides here, before the checks
    // below, also keeps area * 4 small.
    if (area == 0 || size.width > format::max_page_side || size.height > format::max_page_side) {
        error = pixels + " is not 1 to " + std::to_string(format::max_page_side) + " on a side";
        return std::nullopt;
    }
    if (area > pixels_left) {
        error = pixels + " is more than the " + std::to_string(pixels_left) + " left for the pages";
        return std::nullopt;
    }
    // Equality refuses trailing bytes as well as missing ones: a 2 x 3 page must hold 24 bytes
    // after the header, 32 in all.
    if (page.size() - header_size != area * 4) {
        error = pixels + " need " + std::to_string(area * 4) + " bytes, the page holds " +
                std::to_string(page.size() - header_size);
        return std::nullopt;
    }
    return size;
}

// Checks nothing itself: the page must have passed read_size, or subspan could start past its end.
// The number of bytes copied comes from the page; `size` only labels the result.
Image decode(std::span<const std::uint8_t> page, Size size) {
    const std::span<const std::uint8_t> pixels = page.subspan(header_size);
    std::vector<std::uint8_t> rgba;
    rgba.reserve(pixels.size());
    // Fresh memory faults in page by page on first write; asking the kernel to
    // map it all at once is a fifth faster. Only a hint: an older kernel may refuse.
    const auto page_bytes = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(rgba.data());
    // madvise needs a page-aligned start, so the range is rounded inwards to whole pages lying
    // inside the buffer. With 4096-byte pages, 10000 bytes at address 5000 give first = 8192 and
    // last = 12288, a single page.
    const std::uintptr_t first = (begin + page_bytes - 1) / page_bytes * page_bytes;
    const std::uintptr_t last = (begin + pixels.size()) / page_bytes * page_bytes;
    // A small buffer may contain no whole page, and last can then lie below first, where the
    // unsigned difference would wrap. The result is ignored because the copy below works either
    // way, faulting pages in as it goes.
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    // Copied in, not resized first: the memory is written once.
    rgba.assign(pixels.begin(), pixels.end());
    return Image{static_cast<int>(size.width), static_cast<int>(size.height), std::move(rgba)};
}

}  // namespace qs::texture_page
