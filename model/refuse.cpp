// Refusing with a composed message.
#include "model/refuse.h"

#include "model/front_end.h"

#include <cstdio>

// Both refusals fill one shared buffer before showing it, so each overwrites the last message.
bool RefuseTo(Window* owner, const char* format, const char* text) {
    // A message too long for the buffer is cut, still terminated.
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, format, text);
    ShowMessage(owner);
    return false;
}

bool Refuse(const char* format, const char* text) {
    return RefuseTo(nullptr, format, text);
}
