// Reading the plain source files: tab-separated tables and key/value lines,
// `#` starting a comment line. Every fault is one line "file:line: what".
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qs {

// One non-comment line of a source file, split into fields.
struct TableRow {
    int line = 0;
    std::vector<std::string> fields;
};

// A source file's rows. `separator` '\t' splits on tabs, ' ' on runs of blanks.
struct TextTable {
    std::string file;  // as named in messages
    std::vector<TableRow> rows;
};

// Reads `path`; `shown` is how messages name it. Nothing, with `error`, if it cannot be read.
std::optional<TextTable> read_table(const std::filesystem::path& path, const std::string& shown,
                                    char separator, std::string& error);

// Field parsers: each returns false, leaving `out` alone, when the text is not valid.
bool parse_int(const std::string& text, long long low, long long high, int& out);
bool parse_double(const std::string& text, double& out);
bool parse_u32(const std::string& text, std::uint32_t& out);  // decimal or 0x hex
bool parse_bool(const std::string& text, bool& out);          // 0 or 1

}  // namespace qs
