// Creating a batch of entries from the template and merging it into the table.
#pragma once

#include "model/entry.h"

// Clamps a requested batch size to the free room: 0 or less becomes 1, more
// than MaxEntries - EntryCount becomes that (0 when the table is full).
int HoldToFreeRoom(int n);

// Creates EntryTemplate.batchCount entries (at most the free room) from the
// template, merges them into the table and analyses it. Nothing happens
// while the template has no type. A batch whose start times run backwards
// (a Decrement spacing below zero) is put in order, stably, before the merge.
void CreateBatch();

// Creates one entry from each of count templates of one batch each (at most
// the free room), each as CreateBatch creates its entries, merges them into
// the table in order of start and analyses it once. The templates are
// advanced as the template is.
void CreateEntries(Entry* templates, int count);

// The random draws applied to a freshly copied entry, by its type, then the
// amplitude.
void DrawEntry(Entry* entry);

// Steps the template's data, code or width, then its amplitude, and moves
// its start time on by one gap.
void AdvanceTemplate(Entry* entryTemplate);
