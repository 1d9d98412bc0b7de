// A freshly initialised model with a seeded generator, and a way to put
// entries straight into the table, for the engine's suites.
#pragma once

#include "model/entry_table.h"
#include "model/random_source.h"
#include "tests/support/engine_front_end.h"

#include <gtest/gtest.h>

class TableTest : public testing::Test {
  protected:
    void SetUp() override {
        Korvane = Session{};
        InitialiseModel();
        SeedRandom(20261218);
        ClearFrontEndRecords();
    }

    // Appends an entry of the default settings at the end of the table; the
    // caller keeps the table in order.
    static Entry* AddEntry(int type, double start, double width = 1.0) {
        Entry* e = Korvane.EntryTable[Korvane.EntryCount++];
        *e = Korvane.DefaultEntry;
        e->type = type;
        e->startTime = start;
        e->width.value = width;
        return e;
    }
};
