// The tests' view of the runner's JSON Lines trace: one JSON value per line,
// parsed by nlohmann-json into a tree the tests walk, whose accessors throw
// on a missing member or a value of the wrong kind so a test fails with the
// reason. Numbers are read as doubles, which round-trips every number the
// runner prints.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qs::test {

class Json {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Json() = default;

    Kind kind() const { return m_kind; }                   // what this value is
    bool is_null() const { return m_kind == Kind::Null; }  // null (or missing)
    double number() const;                                 // the number; throws otherwise
    bool boolean() const;                                  // the bool; throws otherwise
    const std::string& string() const;                     // the string; throws otherwise
    const std::vector<Json>& array() const;                // the elements; throws otherwise
    // Member `key` of an object, or nullptr when there is none.
    const Json* find(std::string_view key) const;
    // Member `key` of an object; throws when there is none.
    const Json& operator[](std::string_view key) const;
    // Element i of an array; throws when out of range.
    const Json& operator[](std::size_t i) const;

    // Parses one whole JSON text; nullopt with `error` set when it is malformed.
    static std::optional<Json> parse(std::string_view text, std::string& error);

private:
    friend struct JsonTree;
    Kind m_kind = Kind::Null;
    bool m_bool = false;
    double m_number = 0;
    std::string m_string;
    std::vector<Json> m_array;
    std::vector<std::pair<std::string, Json>> m_object;
};

}  // namespace qs::test
