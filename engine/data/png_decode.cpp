// PNG decoding by the media module's PNG reader (see png_decode.h).
#include "engine/data/png_decode.h"

#include "engine/media/png_read.h"

namespace qs {

std::optional<Image> decode_png(std::span<const std::uint8_t> bytes, std::uint32_t max_side,
                                std::string& error, std::uint64_t max_pixels) {
    return media::read_png(bytes, media::PngLimits{max_side, max_pixels}, error);
}

}  // namespace qs
