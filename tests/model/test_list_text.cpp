// The summary header and entry line texts of the list view.
#include "app/list_columns.h"
#include "model/entry_table.h"
#include "model/list_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The pieces as "x,row:text" joined by "|", x the GUI's pixels of the piece's
// column, for compact expectations.
static std::string Joined(const ListPiece* pieces, int n) {
    std::string s;
    // The separator goes in front of every piece but the first, so the string has no trailing bar.
    for (int i = 0; i < n; i++)
        s += (i ? "|" : "") + std::to_string(ListColumnPixels[pieces[i].column].x) + "," +
             std::to_string(pieces[i].row) + ":" + pieces[i].text;
    return s;
}

// Three of the values shown come from the model and the required chassis count from the argument,
// so the model fields must be set before composing. Column and row are checked here for every
// piece, which leaves only the text to compare. The model keeps these values afterwards, with no
// entries behind the count.
static std::string Header(int entries, int overlap, int at, int available, int needed) {
    Korvane.EntryCount = entries;
    Korvane.WorstOverlap = overlap;
    Korvane.OverlapAt = at;
    Korvane.ChassisAvailable = available;
    ListPiece pieces[MaxHeaderPieces];
    int n = ComposeSummaryHeader(needed, pieces);
    std::string s;
    for (int i = 0; i < n; i++) {
        EXPECT_EQ(ListColumnPixels[pieces[i].column].x, 750);
        EXPECT_EQ(pieces[i].row, i);
        s += std::string(i ? "|" : "") + pieces[i].text;
    }
    return s;
}

TEST(ListText, SummaryHeader) {
    EXPECT_EQ(Header(0, 0, 0, 1, 1), "Entries: 0|Overlap: 0 at 0|Chassis: 1");
    EXPECT_EQ(Header(12001, 12, 4, 1, 2),
              "Entries: 12001|Overlap: 12 at 4|Chassis: 1|2 Chassis Required");
    // An overlap of 12 is printed as it is and 13 becomes ">12". The fourth piece appears only
    // when more chassis are needed than available: 2 of 2, in the next case, leaves it out.
    EXPECT_EQ(Header(30, 13, 17, 3, 7),
              "Entries: 30|Overlap: >12 at 17|Chassis: 3|7 Chassis Required");
    EXPECT_EQ(Header(30, 3, 2, 2, 2), "Entries: 30|Overlap: 3 at 2|Chassis: 2");
}

static std::string Lines(const Entry& e, int record, int expectedRows) {
    ListPiece pieces[MaxEntryPieces];
    int rows = 0;
    int n = ComposeEntryLines(&e, record, pieces, &rows);
    EXPECT_EQ(rows, expectedRows);
    return Joined(pieces, n);
}

TEST(ListText, EntryLinesByType) {
    Entry e;
    SetTemplateDefaults(&e);
    e.startTime = 2000.5;
    e.amplitude.value = -10.0;
    e.width.value = 1.0;
    e.type = Pulse;
    // Levels are padded to five characters, so "-10.0" fills the field while "0.0" gets two
    // leading spaces.
    EXPECT_EQ(Lines(e, 3, 1),
              "0,0:3|58,0:2000.500 us|212,0:-10.0 dBm|300,0:Pulse:|400,0:Width: 1.000 us");
    e.type = Atcrbs;
    // The code is printed as four octal digits with leading zeros.
    e.atcrbsCode = 07;
    e.amplitude.value = 0.0;
    EXPECT_EQ(Lines(e, 1, 1), "0,0:1|58,0:2000.500 us|212,0:  0.0 dBm|300,0:ATCRBS:|400,0:0007");
    e.type = NoType;
    EXPECT_EQ(Lines(e, 1, 1), "0,0:1|58,0:2000.500 us|212,0:  0.0 dBm");
}

TEST(ListText, ModeSLinesAndTheirSecondLine) {
    Entry e;
    SetTemplateDefaults(&e);
    e.type = ModeS112;
    // The preamble is shown as one hex digit, so 11 reads B.
    e.modeS112.preamble = 11;
    const std::string head =
        "0,0:9|58,0:0.000 us|212,0:  0.0 dBm|300,0:Mode S112:|400,0:Preamble: B|";
    // Inverted bits without a computed checksum are not shown.
    e.modeS112.invertedBits[0] = 3;
    EXPECT_EQ(Lines(e, 9, 1), head + "500,0:8800000000000000000000000000");
    e.modeS112.calcChecksum = 1;
    EXPECT_EQ(Lines(e, 9, 2),
              head + "500,0:8800000000000000000000000000 Calc Cksum|550,1:Invert Bits: 3");
    // Zero marks an empty slot and may stand between used ones; the text skips it and keeps the
    // order of the rest.
    const uint8_t dropped[8] = {0, 5, 0, 17, 0, 0, 0, 112};
    std::memcpy(e.modeS112.droppedBits, dropped, 8);
    e.modeS112.invertedBits[1] = 40;
    EXPECT_EQ(Lines(e, 9, 2), head + "500,0:8800000000000000000000000000 Calc Cksum|"
                                     "150,1:Dropped Bits: 5 17 112|550,1:Invert Bits: 3 40");

    e.type = ModeS56;
    // The 112-bit block still holds its dropped and inverted bits from above. None of them may
    // appear below, since only the block matching the entry's type is read.
    e.modeS56.invertedBits[2] = 9;
    EXPECT_EQ(Lines(e, 2, 1), "0,0:2|58,0:0.000 us|212,0:  0.0 dBm|300,0:Mode S56:|"
                              "400,0:Preamble: F|500,0:58000000000000");
    e.modeS56.calcChecksum = 1;
    EXPECT_EQ(Lines(e, 2, 2), "0,0:2|58,0:0.000 us|212,0:  0.0 dBm|300,0:Mode S56:|"
                              "400,0:Preamble: F|500,0:58000000000000 Calc Cksum|"
                              "550,1:Invert Bits: 9");
}

TEST(ListText, BitListOfEmptySlots) {
    // The buffer starts with old text because the function must empty it even when it returns
    // false; otherwise a caller could show a stale list.
    char text[ListTextSize] = "stale";
    const uint8_t none[8] = {};
    EXPECT_FALSE(ComposeBitList(text, "Invert Bits: ", none));
    EXPECT_STREQ(text, "");
}
