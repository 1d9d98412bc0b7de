// Small helpers of the file tests: a fresh model, and reading a text
// through the playback reader.
#pragma once

#include "files/playback_reader.h"
#include "model/entry_table.h"
#include "tests/support/engine_front_end.h"
#include "tests/support/scratch_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// A fresh model and empty message record, as after start-up.
inline void StartAfresh() {
    Korvane = Session{};
    InitialiseModel();
    ClearFrontEndRecords();
}

// Reads text with the reader of a kind of file into the table from the given time offset.
inline void ReadTextWith(void (*read)(Window*, FILE*, double), const std::string& text,
                         double offset) {
    FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::rewind(f);
    read(nullptr, f, offset);
    std::fclose(f);
}

// Reads text as a playback file into the table from the given time offset.
inline void ReadPlaybackText(const std::string& text, double offset = 0.0) {
    ReadTextWith(ReadPlaybackEntries, text, offset);
}
