// Values: ownership of strings and shared arrays.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/api/value.h"

namespace qs {
namespace {

TEST(Values, CopyDuplicatesStringsAndSharesArrays) {
    Value text = value_string("Score: ");
    Value copy;
    value_copy(copy, text);
    ASSERT_EQ(value_kind(copy), ValueKind::String);
    // Different pointers show that the copy owns its own characters. Releasing `text` therefore
    // leaves "Score: " readable through `copy`, and both values need their own release.
    EXPECT_NE(copy.payload.string, text.payload.string);
    EXPECT_STREQ(copy.payload.string, "Score: ");
    value_release(text);
    EXPECT_EQ(value_kind(text), ValueKind::Undefined);
    EXPECT_STREQ(copy.payload.string, "Score: ");
    value_release(copy);

    Value array = value_array(2);
    Value shared;
    value_copy(shared, array);
    EXPECT_EQ(shared.payload.array, array.payload.array);
    // Copying an array value only raises its reference count. An item written through `array` is
    // seen through `shared`; the first release takes the count from 2 to 1 and the second gives up
    // the last reference.
    EXPECT_EQ(array.payload.array->references, 2);
    value_copy(array.payload.array->items[0], value_real(3));
    value_release(array);
    EXPECT_EQ(shared.payload.array->references, 1);
    EXPECT_EQ(shared.payload.array->items[0].payload.real, 3.0);
    value_release(shared);
}

TEST(Values, CopyOverAnOwningValueReleasesIt) {
    Value a = value_string("old");
    // The target's old value is released first, so it must be a valid Value before the call. `a`
    // ends as a real, which owns nothing and needs no release.
    value_copy(a, value_real(2));
    EXPECT_EQ(value_kind(a), ValueKind::Real);
    EXPECT_EQ(a.payload.real, 2.0);
}

TEST(Strings, DuplicateAndConcatMakeNewStrings) {
    char* a = string_duplicate("Combo: ");
    char* b = string_concat(a, "12");
    EXPECT_STREQ(b, "Combo: 12");
    // A null pointer counts as an empty string, and the result is still a new string that the
    // caller has to free.
    char* empty = string_concat(nullptr, "");
    EXPECT_STREQ(empty, "");
    memory_free(a);
    memory_free(b);
    memory_free(empty);
}

TEST(Values, KindIsTheLow24BitsOfTheKindWord) {
    Value v = value_real(1);
    // Sets bits in the top byte only. value_kind must mask them off, so code should call it rather
    // than compare `kind` directly.
    v.kind |= 0x5A000000u;
    EXPECT_EQ(value_kind(v), ValueKind::Real);
}

}  // namespace
}  // namespace qs
