// The packed game-data block: tags and fixed values shared by the packer that
// writes it and the loader that reads it. docs/data-format.md describes the
// layout of each chunk; this header only names what both sides must agree on.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qs::format {

// Version written into GEN8; the loader refuses any other.
inline constexpr std::uint32_t version = 4;

// "No string" / "no file" in a string reference.
inline constexpr std::uint32_t no_string = 0xFFFFFFFFu;

// The container's magic and its chunks, in the order the packer writes them.
inline constexpr std::string_view form_tag = "FORM";
inline constexpr std::array<std::string_view, 13> chunk_order = {"GEN8",
                                                                 "OPTN",
                                                                 "STRG",
                                                                 "TXTR",
                                                                 "TPAG",
                                                                 "AUDO",
                                                                 "SOND",
                                                                 "SPRT",
                                                                 "BGND",
                                                                 "PATH",
                                                                 "FONT",
                                                                 "OBJT",
                                                                 "ROOM"};

// Bits of the window-options word in GEN8.
inline constexpr std::uint32_t option_sizeable = 1u << 0;
inline constexpr std::uint32_t option_minimise_box = 1u << 1;
inline constexpr std::uint32_t option_maximise_box = 1u << 2;
inline constexpr std::uint32_t option_fullscreen_switch = 1u << 3;
inline constexpr std::uint32_t option_show_cursor = 1u << 4;
inline constexpr std::uint32_t option_all = (1u << 5) - 1;

// Bits of a room background slot's flags word.
inline constexpr std::uint32_t slot_visible = 1u << 0;
inline constexpr std::uint32_t slot_foreground = 1u << 1;
inline constexpr std::uint32_t slot_tile_x = 1u << 2;
inline constexpr std::uint32_t slot_tile_y = 1u << 3;
inline constexpr std::uint32_t slot_stretch = 1u << 4;
inline constexpr std::uint32_t slot_all = (1u << 5) - 1;

// Largest texture page side the loader decodes; keeps a hostile page header
// from asking for gigabytes.
inline constexpr std::uint32_t max_page_side = 4096;

// Most pixels of all texture pages together (256 MB decoded): a block of many
// small pages that each decode to a large picture cannot exhaust memory.
inline constexpr std::uint64_t max_total_page_pixels = 64ull << 20;

}  // namespace qs::format
