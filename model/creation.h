// Creating a batch of entries from the template and merging it into the table.
#pragma once

#include "model/entry.h"

// Clamps a requested batch size to the free room: 0 or less becomes 1, more
// than MaxEntries - EntryCount becomes that (0 when the table is full).
int HoldToFreeRoom(int n);

// Creates EntryTemplate.batchCount entries, merges them and analyses the table.
void CreateBatch();
void DrawEntry(Entry* entry);
void AdvanceTemplate(Entry* entryTemplate);
