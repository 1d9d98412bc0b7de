// Storage of the shared message buffer. It holds the longest message the
// program composes: a fixed text plus a token and a line of up to 1000
// characters each, or a fixed text plus a path of up to 1000 characters.
#include "model/front_end.h"

char MessageText[MessageTextSize];
