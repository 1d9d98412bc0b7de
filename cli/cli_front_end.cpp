// Messages on standard error, each followed by one line break; the command
// line has no list to scroll or put back.
#include "cli/cli_front_end.h"

#include "model/front_end.h"

#include <cstdio>

int MessagesShown;

void ShowMessage(Window*) {
    std::fputs(Korvane.MessageText, stderr);
    std::fputc('\n', stderr);
    MessagesShown++;
}

bool Refuse(const char* format, const char* text) {
    std::snprintf(Korvane.MessageText, sizeof Korvane.MessageText, format, text);
    ShowMessage(nullptr);
    return false;
}

int ScrollToRecord(int) {
    return 0;
}

void ListCleared() {}
