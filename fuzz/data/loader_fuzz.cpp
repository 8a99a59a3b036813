// libFuzzer target for load_game_data.
//
// Threat model: the block normally comes from our own packer and is embedded
// in the binary, but `--data FILE` loads any file a user hands the game, so
// every byte is untrusted: sizes, counts, offsets, indices, string lengths,
// the texture pages' sizes and the WAV sounds. The
// loader must refuse a bad block with one line and never read out of bounds,
// overflow, hang, leak or ask for an absurd amount of memory (counts are
// checked against the bytes that remain, pictures are capped in size). Run
// under AddressSanitizer and UBSan.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/data/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto loaded = qs::load_game_data(std::span<const std::uint8_t>(data, size), error);
    // A refusal always says why, in one line; an acceptance says nothing.
    if (!loaded && (error.empty() || error.find('\n') != std::string::npos))
        __builtin_trap();
    return 0;
}
