// Outside text made safe to show in a one-line message: a name from a file,
// a line of an input script, an argument. Control characters and bytes that
// are not UTF-8 are shown as escapes, so the message stays on one line and
// nothing reaches a terminal as a command; long text is cut.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qs {

// About the longest shown part of one piece of outside text, in bytes.
inline constexpr std::size_t printable_limit = 120;

// `text` with \n, \r, \t, \\ and \xNN escapes for control characters (C0,
// DEL, C1), a backslash and bytes that are not well-formed UTF-8; cut once
// `limit` bytes are shown (an escape or UTF-8 sequence is never split) with
// "..." and the whole size in bytes appended.
std::string printable(std::string_view text, std::size_t limit = printable_limit);

}  // namespace qs
