// Recursive-descent JSON reader for the trace lines (see json.h).
#include "tests/note_play/json.h"

#include <cstdlib>
#include <stdexcept>

namespace qs::test {

double Json::number() const {
    if (m_kind != Kind::Number) throw std::runtime_error("json: not a number");
    return m_number;
}

bool Json::boolean() const {
    if (m_kind != Kind::Bool) throw std::runtime_error("json: not a bool");
    return m_bool;
}

const std::string& Json::string() const {
    if (m_kind != Kind::String) throw std::runtime_error("json: not a string");
    return m_string;
}

const std::vector<Json>& Json::array() const {
    if (m_kind != Kind::Array) throw std::runtime_error("json: not an array");
    return m_array;
}

const Json* Json::find(std::string_view key) const {
    if (m_kind != Kind::Object) return nullptr;
    for (const auto& [name, value] : m_object) {
        if (name == key) return &value;
    }
    return nullptr;
}

const Json& Json::operator[](std::string_view key) const {
    const Json* value = find(key);
    if (value == nullptr) throw std::runtime_error("json: no member " + std::string(key));
    return *value;
}

const Json& Json::operator[](std::size_t i) const {
    const auto& elements = array();
    if (i >= elements.size()) throw std::runtime_error("json: index out of range");
    return elements[i];
}

class JsonParser {
public:
    explicit JsonParser(std::string_view text) : m_text(text) {}

    bool parse_document(Json& out, std::string& error) {
        if (!parse_value(out, 0)) {
            error = m_error + " at offset " + std::to_string(m_pos);
            return false;
        }
        skip_blanks();
        if (m_pos != m_text.size()) {
            error = "trailing characters at offset " + std::to_string(m_pos);
            return false;
        }
        return true;
    }

private:
    static constexpr int max_depth = 64;

    void skip_blanks() {
        while (m_pos < m_text.size() &&
               (m_text[m_pos] == ' ' || m_text[m_pos] == '\t' || m_text[m_pos] == '\n' ||
                m_text[m_pos] == '\r')) {
            ++m_pos;
        }
    }

    bool fail(const char* message) {
        m_error = message;
        return false;
    }

    bool literal(std::string_view word) {
        if (m_text.substr(m_pos, word.size()) != word) return fail("bad literal");
        m_pos += word.size();
        return true;
    }

    bool parse_value(Json& out, int depth) {
        if (depth > max_depth) return fail("nested too deep");
        skip_blanks();
        if (m_pos >= m_text.size()) return fail("unexpected end");
        const char c = m_text[m_pos];
        if (c == '{') return parse_object(out, depth);
        if (c == '[') return parse_array(out, depth);
        if (c == '"') {
            out.m_kind = Json::Kind::String;
            return parse_string(out.m_string);
        }
        if (c == 't' || c == 'f') {
            out.m_kind = Json::Kind::Bool;
            out.m_bool = c == 't';
            return literal(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            out.m_kind = Json::Kind::Null;
            return literal("null");
        }
        return parse_number(out);
    }

    bool parse_number(Json& out) {
        const std::size_t start = m_pos;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') {
                ++m_pos;
            } else {
                break;
            }
        }
        if (start == m_pos) return fail("unexpected character");
        const std::string digits(m_text.substr(start, m_pos - start));
        char* end = nullptr;
        out.m_number = std::strtod(digits.c_str(), &end);
        if (end != digits.c_str() + digits.size()) return fail("bad number");
        out.m_kind = Json::Kind::Number;
        return true;
    }

    bool parse_string(std::string& out) {
        ++m_pos;  // opening quote
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (m_pos >= m_text.size()) break;
            const char e = m_text[m_pos++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    if (m_pos + 4 > m_text.size()) return fail("short \\u escape");
                    const unsigned code =
                        static_cast<unsigned>(std::stoul(std::string(m_text.substr(m_pos, 4)), nullptr, 16));
                    m_pos += 4;
                    // The trace only escapes control characters; keep the others as UTF-8.
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default: return fail("bad escape");
            }
        }
        return fail("unterminated string");
    }

    bool parse_array(Json& out, int depth) {
        out.m_kind = Json::Kind::Array;
        ++m_pos;
        skip_blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == ']') {
            ++m_pos;
            return true;
        }
        while (true) {
            Json element;
            if (!parse_value(element, depth + 1)) return false;
            out.m_array.push_back(std::move(element));
            skip_blanks();
            if (m_pos >= m_text.size()) return fail("unterminated array");
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == ']') {
                ++m_pos;
                return true;
            }
            return fail("expected , or ]");
        }
    }

    bool parse_object(Json& out, int depth) {
        out.m_kind = Json::Kind::Object;
        ++m_pos;
        skip_blanks();
        if (m_pos < m_text.size() && m_text[m_pos] == '}') {
            ++m_pos;
            return true;
        }
        while (true) {
            skip_blanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != '"') return fail("expected a key");
            std::string key;
            if (!parse_string(key)) return false;
            skip_blanks();
            if (m_pos >= m_text.size() || m_text[m_pos] != ':') return fail("expected :");
            ++m_pos;
            Json value;
            if (!parse_value(value, depth + 1)) return false;
            out.m_object.emplace_back(std::move(key), std::move(value));
            skip_blanks();
            if (m_pos >= m_text.size()) return fail("unterminated object");
            if (m_text[m_pos] == ',') {
                ++m_pos;
                continue;
            }
            if (m_text[m_pos] == '}') {
                ++m_pos;
                return true;
            }
            return fail("expected , or }");
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::string m_error;
};

std::optional<Json> Json::parse(std::string_view text, std::string& error) {
    Json out;
    JsonParser parser(text);
    if (!parser.parse_document(out, error)) return std::nullopt;
    return out;
}

}  // namespace qs::test
