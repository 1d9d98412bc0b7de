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

// The rule, a character at a time: what the eight-at-a-time path for
// strings that are normal already must agree with.
static std::string NormalizedByTheRule(const char* in, int n) {
    std::string out;
    bool ended = false;
    for (int i = 0; i < n; i++) {
        ended = ended || in[i] == '\0';
        char c = ended ? '0' : in[i];
        bool digit = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
        out += c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : digit ? c : '0';
    }
    return out;
}

// Every byte value at every place of otherwise normal strings of each
// length around the word size, so that each byte of each word is tried.
TEST(HexString, EveryByteAtEveryPlaceOfANormalString) {
    const char* normal = "0123456789ABCDEF9876543210FEDCBA";
    for (int n : {1, 7, 8, 9, 14, 15, 16, 17, 28}) {
        for (int place = 0; place < n; place++) {
            for (int byte = 0; byte < 256; byte++) {
                char buffer[40] = {};
                std::memcpy(buffer, normal, static_cast<size_t>(n));
                buffer[place] = static_cast<char>(byte);
                std::string expected = NormalizedByTheRule(buffer, n);
                NormalizeHexString(buffer, n);
                ASSERT_EQ(std::string(buffer), expected)
                    << "n " << n << " place " << place << " byte " << byte;
            }
        }
    }
}
