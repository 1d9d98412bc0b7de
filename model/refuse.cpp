// Refusing with a composed message, for every caller that has no window.
#include "model/refuse.h"

#include "model/front_end.h"

#include <cstdio>

bool Refuse(const char* format, const char* text) {
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, format, text);
    ShowMessage(nullptr);
    return false;
}
