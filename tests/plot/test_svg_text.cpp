// The SVG text buffer: fixed-point numbers as printf writes them, the five
// XML characters escaped, and a piece too long for the buffer cut at its end.
#include "plot/svg_text.h"

#include <gtest/gtest.h>

#include <string>

// Takes exactly length characters instead of reading up to a terminator, so a wrong length fails
// the comparison even when the characters are right.
static std::string Text(const SvgText& t) {
    return std::string(t.text, static_cast<size_t>(t.length));
}

TEST(SvgText, FixedNumbersReadAsPrintfWritesThem) {
    // Two rows depart from plain printf: a value that rounds to zero loses its minus sign, so
    // -0.001 at 2 decimals gives 0.00, and magnitudes stop at 1e12, so 1e15 reads 1000000000000.
    struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {{0.0, 0, "0"},
                 {0.0, 2, "0.00"},
                 {7.0, 0, "7"},
                 {130.0, 1, "130.0"},
                 {1234.567, 2, "1234.57"},
                 {0.05, 2, "0.05"},
                 {-0.5, 1, "-0.5"},
                 {-12.345, 3, "-12.345"},
                 {-0.001, 2, "0.00"},
                 {1e15, 0, "1000000000000"},
                 {-1e15, 1, "-1000000000000.0"}};
    for (const auto& c : cases) {
        SvgText t;
        BeginSvgText(&t);
        AddFixed(&t, c.value, c.decimals);
        EXPECT_EQ(Text(t), c.text) << c.value << " " << c.decimals;
    }
}

TEST(SvgText, EscapesTheXmlCharacters) {
    SvgText t;
    BeginSvgText(&t);
    AddEscaped(&t, "a<b & \"c\" > 'd'");
    AddPiece(&t, "<x/>");
    EXPECT_EQ(Text(t), "a&lt;b &amp; &quot;c&quot; &gt; &apos;d&apos;<x/>");
}

TEST(SvgText, FullBufferKeepsItsLength) {
    SvgText t;
    BeginSvgText(&t);
    // Leaves room for three characters. The first "<" needs four as "&lt;", so only "&lt" fits and
    // the second "<" adds nothing.
    std::string longPiece(SvgTextSize - 3, 'x');
    AddPiece(&t, longPiece.c_str());
    AddEscaped(&t, "<<");
    EXPECT_EQ(t.length, SvgTextSize);
    EXPECT_EQ(Text(t), longPiece + "&lt");
}
