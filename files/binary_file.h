// The binary entry file: a version word, then raw 304-byte records.
#pragma once

#include "model/entry.h"

#include <cstdint>
#include <cstdio>

struct Window;

constexpr uint32_t EntryFileVersion = 0x0001B0DE;

enum class BinaryHeaderResult { Ok, Unreadable, WrongVersion };

// Little-endian image of an entry, the same bytes on every host.
void EncodeEntry(const Entry* e, uint8_t out[EntrySize]);
void DecodeEntry(const uint8_t in[EntrySize], Entry* e);

bool WriteBinaryEntries(FILE* stream);
BinaryHeaderResult ReadBinaryHeader(FILE* stream);
// ReadBinaryHeader, and for a header that is not Ok shows "Unable to read
// file: \n %s" or "Wrong Version File: \n %s" with the path; true when Ok.
bool CheckBinaryHeader(Window* owner, FILE* stream, const char* path);
// Reads the records after the header; a partial last record is left out
// with the message "Unable to read file: partial last record; N entries
// kept\n PATH".
void ReadBinaryEntries(Window* owner, FILE* stream, const char* path, double timeOffset);

// Makes a record from a file safe to use before its intake: well-formed hex
// strings and dropped-bit numbers that name a bit of the message.
void SanitiseLoadedRecord(Entry* e);

// 0 when added, 1 when the table is full (after showing the message).
int AddLoadedEntry(Window* owner, Entry* entry);
// Makes the loaded entry already in the next free record, EntryTable[EntryCount],
// part of the table: fixed settings, values on their grids, counted. The
// caller has made sure the table has room.
void KeepLoadedRecord();
