// The one way the engine and its front ends refuse with a message composed
// from a format and one text.
#pragma once

struct Window;

// Composes Korvane.MessageText from format and one text (a path, or the
// message itself with "%s"), shows it over owner and returns false.
bool RefuseTo(Window* owner, const char* format, const char* text);

// RefuseTo with no window, as the command line and the scripts refuse.
bool Refuse(const char* format, const char* text);
