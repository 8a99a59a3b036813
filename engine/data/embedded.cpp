// The embedded game-data block. The assembler pulls the packed file in with
// .incbin, which compiles in no time whatever the block's size (a generated
// C array of a few megabytes would take the compiler seconds). The build
// passes the file's path as QS_GAME_DATA_PATH.
#include "engine/data/embedded.h"

#include <cstddef>

#ifndef QS_GAME_DATA_PATH
#error "QS_GAME_DATA_PATH must name the packed game-data file"
#endif

__asm__(
    ".section .rodata.qs_game_data,\"a\",@progbits\n"
    ".balign 16\n"
    ".globl qs_game_data_begin\n"
    ".hidden qs_game_data_begin\n"
    "qs_game_data_begin:\n"
    ".incbin \"" QS_GAME_DATA_PATH
    "\"\n"
    ".globl qs_game_data_end\n"
    ".hidden qs_game_data_end\n"
    "qs_game_data_end:\n"
    ".previous\n");

extern "C" const std::uint8_t qs_game_data_begin[];
extern "C" const std::uint8_t qs_game_data_end[];

namespace qs {

std::span<const std::uint8_t> embedded_game_data() {
    return {qs_game_data_begin, static_cast<std::size_t>(qs_game_data_end - qs_game_data_begin)};
}

}  // namespace qs
