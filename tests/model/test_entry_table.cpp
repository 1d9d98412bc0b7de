// The model's start-up state, clearing the list and the busy interval of an entry.
#include "model/entry_table.h"
#include "model/session.h"

#include <gtest/gtest.h>

#include <cstring>

// InitialiseModel must leave the edit target pointing at the entry template, so edits made before
// any record is selected go to the template.
TEST(EntryTable, StartUpState) {
    InitialiseModel();
    EXPECT_EQ(Korvane.EntryCount, 0);
    EXPECT_EQ(Korvane.SelectedRecord, 0);
    EXPECT_EQ(Korvane.EditTarget, &Korvane.EntryTemplate);
    EXPECT_EQ(Korvane.EntryTemplate.type, NoType);
    EXPECT_EQ(Korvane.EntryTemplate.spacing.value, 500.0);
    EXPECT_EQ(Korvane.EntryTemplate.atcrbsMask, 4095);
    EXPECT_STREQ(Korvane.EntryTemplate.modeS112.data, "8800000000000000000000000000");
    EXPECT_STREQ(Korvane.EntryTemplate.modeS56.data, "58000000000000");
    EXPECT_EQ(Korvane.EntryTemplate.modeS112.preamble, 15);
    EXPECT_EQ(Korvane.EntryTemplate.modeS56.preamble, 15);
    EXPECT_EQ(Korvane.ChassisAvailable, 1);
    EXPECT_EQ(Korvane.AppReady, 1);
    EXPECT_EQ(Korvane.ModifiedFlag, 0);
    // The comparison runs over raw bytes, padding included, so equal field values alone would not
    // be enough to pass.
    EXPECT_EQ(std::memcmp(&Korvane.DefaultEntry, &Korvane.EntryTemplate, sizeof(Entry)), 0);
}

TEST(EntryTable, ClearEntriesRestoresSlotsAndFreesRecords) {
    InitialiseModel();
    Korvane.EntryCount = 2;
    // Swapping two pointers puts the table out of store order, and record 7 lies beyond the count
    // of 2. ClearEntries therefore has to reset all MaxEntries slots and records, not just the
    // first EntryCount.
    std::swap(Korvane.EntryTable[0], Korvane.EntryTable[5]);
    Korvane.EntryStore[7].type = Pulse;
    ClearEntries();
    EXPECT_EQ(Korvane.EntryCount, 0);
    for (int i = 0; i < MaxEntries; i++) {
        ASSERT_EQ(Korvane.EntryTable[i], &Korvane.EntryStore[i]);
        ASSERT_EQ(Korvane.EntryStore[i].type, NoType);
    }
}

TEST(EntryTable, BusyUntilByType) {
    Entry e = {};
    e.type = ModeS112;
    // The result is start plus air time plus 0.999: 100 + 120 + 0.999 here, and 10 + 2.5 + 0.999
    // for the pulse, whose air time is its width.
    EXPECT_NEAR(BusyUntil(&e, 100.0), 220.999, 1e-9);
    e.type = Atcrbs;
    EXPECT_NEAR(BusyUntil(&e, 0.0), 22.999, 1e-9);
    e.type = ModeS56;
    EXPECT_NEAR(BusyUntil(&e, 0.0), 64.999, 1e-9);
    e.type = Pulse;
    e.width.value = 2.5;
    EXPECT_NEAR(BusyUntil(&e, 10.0), 13.499, 1e-9);
    // For these type values the result lies before the start of 10.0, so it cannot pass for a real
    // end time.
    for (int type : {0, 5, -1}) {
        e.type = type;
        EXPECT_NEAR(BusyUntil(&e, 10.0), -1.001, 1e-12) << type;
    }
}
