// The source reader's field checks: table rows, indices, names, numbers,
// flags, references by name, and the files the tables name.
#include "tools/packer/source_reader.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/data/format.h"
#include "engine/data/png_decode.h"

namespace qs::sources {

// Holds the checks through which the other readers take their fields. A check that fails throws
// SourceError through fail or fail_at, so callers use the results without testing them. check_row
// settles the field count before the field helpers index into row.fields, and add_name fills the
// maps that lookup searches, so a kind's names must be registered before a row refers to them.
TextTable Reader::table(const std::string& relative, char separator) {
    std::string error;
    auto t = read_table(m_root / relative, relative, separator, error);
    // fail does not return, so t holds a table below.
    if (!t)
        fail(error);
    return std::move(*t);
}

// Checks the field count and that the index column counts up from 0.
void Reader::check_row(const TextTable& t, const TableRow& row, std::size_t fields,
                       std::size_t expected_index) {
    if (row.fields.size() != fields) {
        fail_at(t,
                row,
                std::to_string(row.fields.size()) + " fields, expected " + std::to_string(fields));
    }
    int index = 0;
    // Callers pass the number of rows already taken, so after rows 0, 1 and 2 the next must say 3.
    // This keeps a resource's table index equal to its place in the vector.
    if (!parse_int(row.fields[0], 0, 1 << 30, index) || std::size_t(index) != expected_index) {
        fail_at(t,
                row,
                "index " + row.fields[0] + ", expected " + std::to_string(expected_index) +
                    " (indices are dense from 0, in order)");
    }
}

// Registers a resource name: a C++ identifier, unique across every kind.
void Reader::add_name(const TextTable& t, const TableRow& row, const std::string& name,
                      std::map<std::string, int>& kind, int index) {
    // The casts matter: the cctype functions are undefined for negative char values, which bytes
    // above 127 can be.
    const bool identifier = !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
                            std::all_of(name.begin(), name.end(), [](char c) {
                                return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
                            });
    if (!identifier)
        fail_at(t, row, "name \"" + name + "\" is not an identifier");
    // The set spans the kinds, so a sprite and a sound cannot share a name; the map passed in
    // serves only lookup.
    if (!m_all_names.insert(name).second)
        fail_at(t, row, "name " + name + " is used twice");
    kind[name] = index;
}

int Reader::integer(const TextTable& t, const TableRow& row, std::size_t field, const char* what,
                    long long low, long long high) {
    int v = 0;
    if (!parse_int(row.fields[field], low, high, v))
        fail_at(t, row, std::string(what) + " \"" + row.fields[field] + "\" is not a valid number");
    return v;
}

bool Reader::boolean(const TextTable& t, const TableRow& row, std::size_t field, const char* what) {
    bool v = false;
    if (!parse_bool(row.fields[field], v))
        fail_at(t, row, std::string(what) + " \"" + row.fields[field] + "\" is not 0 or 1");
    return v;
}

int Reader::lookup(const TextTable& t, const TableRow& row, const std::string& name,
                   const std::map<std::string, int>& kind, const char* what) {
    // A dash means no reference. It cannot hide a real resource, since add_name refuses it as a
    // name, and -1 is never a table index. Callers that need a target must test for -1 themselves,
    // as instance_line does.
    if (name == "-")
        return -1;
    const auto it = kind.find(name);
    if (it == kind.end())
        fail_at(t, row, std::string("no ") + what + " named " + name);
    return it->second;
}

std::vector<std::uint8_t> Reader::file_bytes(const fs::path& relative) {
    std::ifstream in(m_root / relative, std::ios::binary);
    if (!in)
        fail(relative.string() + ": missing");
    // The streambuf iterators copy raw bytes, whitespace included. An empty file gives an empty
    // vector, which is left to the decoder to judge.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
}

Image Reader::picture(const fs::path& relative, int width, int height) {
    std::string error;
    auto image = decode_png(file_bytes(relative), format::max_page_side, error);
    if (!image)
        fail(relative.string() + ": " + error);
    // The table's size has to match the file, because other checks, such as the sprite bounding
    // box, rely on the table alone.
    if (image->width != width || image->height != height) {
        fail(relative.string() + ": " + std::to_string(image->width) + " x " +
             std::to_string(image->height) + " pixels, expected " + std::to_string(width) + " x " +
             std::to_string(height));
    }
    return std::move(*image);
}

}  // namespace qs::sources
