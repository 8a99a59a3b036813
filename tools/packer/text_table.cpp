// Plain-file parsing. Numbers are parsed with from_chars, which accepts no
// stray characters, so a typo in a table is an error and never a silent 0.
#include "tools/packer/text_table.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace qs {
namespace {

// Only the outer blanks go: " a b " gives "a b". Text made up of nothing but blanks gives an empty
// string, which read_table then skips as a blank line.
std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos)
        return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

}  // namespace

std::optional<TextTable> read_table(const std::filesystem::path& path, const std::string& shown,
                                    char separator, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = shown + ": cannot be read";
        return std::nullopt;
    }
    TextTable table;
    table.file = shown;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so a row's number matches the line
        // an editor shows.
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string content = trim(line);
        if (content.empty() || content[0] == '#')
            continue;
        TableRow row;
        row.line = number;
        // Tabs keep an empty column between two others as an empty field, so "a, tab, tab, b"
        // gives three fields. Runs of blanks collapse, so no field is empty in that mode.
        if (separator == '\t') {
            std::stringstream fields(content);
            std::string field;
            while (std::getline(fields, field, '\t'))
                row.fields.push_back(trim(field));
        } else {
            std::stringstream fields(content);
            std::string field;
            while (fields >> field)
                row.fields.push_back(field);
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

bool parse_int(const std::string& text, long long low, long long high, int& out) {
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Parsing "12px" stops at the p, so `end` falls short of the text and the value is refused.
    // The range is tested while the value is still a long long; the cast below keeps it intact as
    // long as the caller's bounds fit an int.
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high)
        return false;
    out = static_cast<int>(v);
    return true;
}

bool parse_double(const std::string& text, double& out) {
    double v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also accepts "inf" and "nan", so those need the isfinite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

bool parse_u32(const std::string& text, std::uint32_t& out) {
    // from_chars does not take a 0x prefix itself, so it is stepped over here. A bare "0x" counts
    // as decimal, stops at the x and is refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* begin = text.data() + (hex ? 2 : 0);
    const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), out, hex ? 16 : 10);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

bool parse_bool(const std::string& text, bool& out) {
    if (text != "0" && text != "1")
        return false;
    out = text == "1";
    return true;
}

}  // namespace qs
