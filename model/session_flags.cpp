// Storage of the session flags.
#include "model/session_flags.h"

int AppReady;
int ModifiedFlag;
int FileNameKnown;
