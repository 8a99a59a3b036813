// Values: the engine's 16-byte tagged value, passed as every argument and
// result of an engine function called by slot, and held by user variables.
//
// A Value owns what it points at: a string is a NUL-terminated copy made with
// string_duplicate / string_concat, an array is shared by reference count.
// A Value that is overwritten or dropped must go through value_release first;
// plain assignment of one Value to another shares, it does not copy.
#pragma once

#include <cstdint>
#include <string_view>

namespace qs {

// The kind, held in the low 24 bits of Value::kind.
enum class ValueKind : std::uint32_t {
    Real = 0,
    String = 1,
    Array = 2,
    Int64 = 3,
    Int32 = 4,
    Undefined = 5,
    Handle = 6,
};

struct ValueArray;

// The 8-byte payload of a Value.
union ValuePayload {
    double real;
    char* string;
    ValueArray* array;
    std::int64_t int64;
    std::int32_t int32;
    void* handle;
};

struct Value {
    ValuePayload payload{0.0};
    std::uint32_t flags = 0;
    std::uint32_t kind = static_cast<std::uint32_t>(ValueKind::Undefined);
};
static_assert(sizeof(Value) == 16, "the engine's values are 16 bytes");

// A reference-counted array of values.
struct ValueArray {
    int references = 1;
    Value* items = nullptr;
    std::uint32_t count = 0;
};

// The kind of a value (the low 24 bits of its kind word).
inline ValueKind value_kind(const Value& v) { return static_cast<ValueKind>(v.kind & 0xFFFFFFu); }
// A real value.
inline Value value_real(double d) {
    Value v;
    v.payload.real = d;
    v.kind = static_cast<std::uint32_t>(ValueKind::Real);
    return v;
}
// A value owning a copy of `text`.
Value value_string(std::string_view text);
// A new array of `count` undefined values, holding one reference.
Value value_array(std::uint32_t count);

// Frees what `v` owns (its string, or one array reference) and leaves it undefined.
void value_release(Value& v);
// Copies `src` into `dst` (releasing dst's old contents): strings deeply, arrays by one more
// reference.
void value_copy(Value& dst, const Value& src);
// A new NUL-terminated copy of `text`; free it with memory_free.
char* string_duplicate(const char* text);
// A new string holding `a` followed by `b`; free it with memory_free.
char* string_concat(const char* a, const char* b);
// Frees memory handed out by string_duplicate or string_concat.
void memory_free(void* memory);

}  // namespace qs
