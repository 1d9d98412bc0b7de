// The model's start-up state, clearing the list and the busy interval of an entry.
#include "model/entry_table.h"
#include "model/session_flags.h"
#include "model/view_state.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(EntryTable, StartUpState) {
    InitialiseModel();
    EXPECT_EQ(EntryCount, 0);
    EXPECT_EQ(SelectedRecord, 0);
    EXPECT_EQ(EditTarget, &EntryTemplate);
    EXPECT_EQ(EntryTemplate.type, NoType);
    EXPECT_EQ(EntryTemplate.spacing.value, 500.0);
    EXPECT_EQ(EntryTemplate.atcrbsMask, 4095);
    EXPECT_STREQ(EntryTemplate.modeS112.data, "8800000000000000000000000000");
    EXPECT_STREQ(EntryTemplate.modeS56.data, "58000000000000");
    EXPECT_EQ(EntryTemplate.modeS112.preamble, 15);
    EXPECT_EQ(EntryTemplate.modeS56.preamble, 15);
    EXPECT_EQ(ChassisAvailable, 1);
    EXPECT_EQ(AppReady, 1);
    EXPECT_EQ(ModifiedFlag, 0);
    EXPECT_EQ(std::memcmp(&DefaultEntry, &EntryTemplate, sizeof(Entry)), 0);
}

TEST(EntryTable, ClearEntriesRestoresSlotsAndFreesRecords) {
    InitialiseModel();
    EntryCount = 2;
    std::swap(EntryTable[0], EntryTable[5]);
    EntryStore[7].type = Pulse;
    TopIndex = 3;
    LineMap[0].record = 4;
    ClearEntries();
    EXPECT_EQ(EntryCount, 0);
    EXPECT_EQ(TopIndex, 0);
    EXPECT_EQ(LineMap[0].record, 0);
    for (int i = 0; i < MaxEntries; i++) {
        ASSERT_EQ(EntryTable[i], &EntryStore[i]);
        ASSERT_EQ(EntryStore[i].type, NoType);
    }
}

TEST(EntryTable, BusyUntilByType) {
    Entry e = {};
    e.type = ModeS112;
    EXPECT_NEAR(BusyUntil(&e, 100.0), 220.999, 1e-9);
    e.type = Atcrbs;
    EXPECT_NEAR(BusyUntil(&e, 0.0), 22.999, 1e-9);
    e.type = ModeS56;
    EXPECT_NEAR(BusyUntil(&e, 0.0), 64.999, 1e-9);
    e.type = Pulse;
    e.width.value = 2.5;
    EXPECT_NEAR(BusyUntil(&e, 10.0), 13.499, 1e-9);
    for (int type : {0, 5, -1}) {
        e.type = type;
        EXPECT_NEAR(BusyUntil(&e, 10.0), -1.001, 1e-12) << type;
    }
}
