// Values: ownership of strings and shared arrays.
#include "engine/api/value.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace qs {
namespace {

// Reserves one byte beyond length for the terminator, which the caller must write. The memory
// comes from malloc because value_release and memory_free hand it to std::free.
char* allocate_text(std::size_t length) {
    char* memory = static_cast<char*>(std::malloc(length + 1));
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

}  // namespace

// The view need not be null-terminated, so the copy goes by its size and adds the terminator
// itself.
Value value_string(std::string_view text) {
    Value v;
    char* copy = allocate_text(text.size());
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    v.payload.string = copy;
    v.kind = static_cast<std::uint32_t>(ValueKind::String);
    return v;
}

Value value_array(std::uint32_t count) {
    Value v;
    auto* array = new ValueArray;
    array->items = new Value[count];
    array->count = count;
    v.payload.array = array;
    v.kind = static_cast<std::uint32_t>(ValueKind::Array);
    return v;
}

// A string is freed outright, since each value owns its own copy. An array loses one reference,
// and only the last holder releases the items, recursing into nested arrays.
void value_release(Value& v) {
    switch (value_kind(v)) {
        case ValueKind::String:
            std::free(v.payload.string);
            break;
        case ValueKind::Array: {
            ValueArray* array = v.payload.array;
            if (array != nullptr && --array->references == 0) {
                for (std::uint32_t i = 0; i < array->count; ++i) {
                    value_release(array->items[i]);
                }
                delete[] array->items;
                delete array;
            }
            break;
        }
        default:
            break;
    }
    v = Value{};
}

// Strings are duplicated but arrays are shared: copying an array with 2 references leaves 3, and a
// change to its items shows through every holder.
void value_copy(Value& dst, const Value& src) {
    if (&dst == &src) {
        return;
    }
    // Take the new contents before dropping the old, so a value copied from
    // inside the array it replaces stays valid.
    Value copy = src;
    if (value_kind(src) == ValueKind::String) {
        copy.payload.string = string_duplicate(src.payload.string);
    } else if (value_kind(src) == ValueKind::Array && src.payload.array != nullptr) {
        ++src.payload.array->references;
    }
    // string_duplicate can throw, but only before this point, so dst then keeps its old value.
    value_release(dst);
    dst = copy;
}

// Null yields a newly allocated empty string, not null.
char* string_duplicate(const char* text) {
    const std::size_t length = text == nullptr ? 0 : std::strlen(text);
    char* copy = allocate_text(length);
    if (length > 0) {
        std::memcpy(copy, text, length);
    }
    copy[length] = '\0';
    return copy;
}

// Null counts as empty. For "ab" and "cde", 6 bytes are allocated, b starts at offset 2 and the
// terminator lands at 5.
char* string_concat(const char* a, const char* b) {
    const std::size_t la = a == nullptr ? 0 : std::strlen(a);
    const std::size_t lb = b == nullptr ? 0 : std::strlen(b);
    char* joined = allocate_text(la + lb);
    if (la > 0) {
        std::memcpy(joined, a, la);
    }
    if (lb > 0) {
        std::memcpy(joined + la, b, lb);
    }
    joined[la + lb] = '\0';
    return joined;
}

void memory_free(void* memory) { std::free(memory); }

}  // namespace qs
