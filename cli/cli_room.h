// Whether an output of known size fits where it is written, and sizes as
// people read them.
#pragma once

#include <cstddef>

// bytes in decimal units with one decimal: "512 bytes", "48.0 MB", "4.8 TB".
void DescribeBytes(unsigned long long bytes, char* out, size_t size);

// True when bytes fit the free space of the file system that a regular or
// new file at path is on (anything else, a pipe, a device or "-", takes
// what comes). False after the message with both sizes.
bool OutputHasRoom(const char* path, unsigned long long bytes);
