// The string table: the main window's title and class name.
#include "resources/catalogue.h"

extern const StringResource Strings[] = {
    {TitleStringId, "Korvane"},
    {ClassNameStringId, "KORVANE"},
};
extern const int StringCount = sizeof Strings / sizeof Strings[0];
