// The trace lines' tree, parsed by nlohmann-json (see json.h).
#include "tests/note_play/json.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace qs::test {

// Gives the tests checked access to a parsed JSON tree and builds that tree. Json::parse hands the
// text to nlohmann-json, and JsonTree copies the result recursively into Json nodes that no longer
// depend on the library's objects. Each typed accessor checks the node's kind before returning the
// matching field, so asking for the wrong kind throws instead of yielding a default.
double Json::number() const {
    if (m_kind != Kind::Number)
        throw std::runtime_error("json: not a number");
    return m_number;
}

bool Json::boolean() const {
    if (m_kind != Kind::Bool)
        throw std::runtime_error("json: not a bool");
    return m_bool;
}

const std::string& Json::string() const {
    if (m_kind != Kind::String)
        throw std::runtime_error("json: not a string");
    return m_string;
}

const std::vector<Json>& Json::array() const {
    if (m_kind != Kind::Array)
        throw std::runtime_error("json: not an array");
    return m_array;
}

// A value that is not an object also gives nullptr, so operator[] with a key reports a missing
// member in both cases. The pointer refers into this tree and is valid only as long as the tree
// is.
const Json* Json::find(std::string_view key) const {
    if (m_kind != Kind::Object)
        return nullptr;
    for (const auto& [name, value] : m_object) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr)
        throw std::runtime_error("json: no member " + std::string(key));
    return *value;
}

// array() does the kind check, so indexing a non-array throws before the range is looked at.
const Json& Json::operator[](std::size_t i) const {
    const auto& elements = array();
    if (i >= elements.size())
        throw std::runtime_error("json: index out of range");
    return elements[i];
}

// Builds the tree from nlohmann-json's parse.
struct JsonTree {
    static Json from(const nlohmann::ordered_json& value) {
        Json out;
        switch (value.type()) {
            case nlohmann::ordered_json::value_t::boolean:
                out.m_kind = Json::Kind::Bool;
                out.m_bool = value.get<bool>();
                break;
            case nlohmann::ordered_json::value_t::number_integer:
            case nlohmann::ordered_json::value_t::number_unsigned:
            case nlohmann::ordered_json::value_t::number_float:
                out.m_kind = Json::Kind::Number;
                // Integers become doubles here, exact up to 2^53; 9007199254740993 would read back
                // as 9007199254740992.
                out.m_number = value.get<double>();
                break;
            case nlohmann::ordered_json::value_t::string:
                out.m_kind = Json::Kind::String;
                out.m_string = value.get<std::string>();
                break;
            case nlohmann::ordered_json::value_t::array:
                out.m_kind = Json::Kind::Array;
                for (const auto& element : value)
                    out.m_array.push_back(from(element));
                break;
            case nlohmann::ordered_json::value_t::object:
                out.m_kind = Json::Kind::Object;
                // The ordered variant keeps members in the order of the text, and appending to
                // m_object preserves it.
                for (const auto& [key, member] : value.items()) {
                    out.m_object.emplace_back(key, from(member));
                }
                break;
            default:  // null; a parsed text holds no other kind
                break;
        }
        return out;
    }
};

// error is written only when parsing fails; on success it keeps whatever it held.
std::optional<Json> Json::parse(std::string_view text, std::string& error) {
    try {
        return JsonTree::from(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::ordered_json::parse_error& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace qs::test
