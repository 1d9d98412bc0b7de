// Normalising Mode S hex strings.
#include "model/hex_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(HexString, Normalise) {
    struct Case {
        const char* in;
        int n;
        const char* expected;
    } cases[] = {
        {"", 28, "0000000000000000000000000000"},
        {"g1", 28, "0100000000000000000000000000"},
        {"8d", 14, "8D000000000000"},
        {"ab12", 14, "AB120000000000"},
        {"5D4840D6F8740F", 14, "5D4840D6F8740F"},
        {"5d4840d6f8740fAB", 14, "5D4840D6F8740F"},
        {"abc\n", 14, "ABC00000000000"},
        {"-+ x", 4, "0000"},
    };
    for (const Case& c : cases) {
        char buffer[40] = {};
        std::strcpy(buffer, c.in);
        NormalizeHexString(buffer, c.n);
        EXPECT_STREQ(buffer, c.expected) << c.in;
    }
}

TEST(HexString, DigitsAfterTheFirstNulBecomeZero) {
    char buffer[18] = {'A', 'B', '\0', 'C', 'D', 'E', 'F', '1', '2',
                       '3', '4', '5',  '6', '7', 'x', 'y', 'z', 'w'};
    NormalizeHexString(buffer, 14);
    EXPECT_STREQ(buffer, "AB000000000000");
    EXPECT_EQ(std::string(buffer + 15, 3), "yzw"); // bytes beyond the field's end are not touched
}
