// The one way the engine and its front ends refuse with a message composed
// from a format and one text.
#pragma once

// Composes Korvane.MessageText from format and one text (a path, or the
// message itself with "%s"), shows it and returns false.
bool Refuse(const char* format, const char* text);
