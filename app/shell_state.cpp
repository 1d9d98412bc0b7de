// Storage of the shell state.
#include "app/shell_state.h"

#include "platform/platform.h"

// Holds zero-initialised globals; Repaint only marks MainWindow's area invalid, and the drawing
// follows with WM_PAINT.
int CommandBusy;
char CommandLineFile[CommandLineSize];
char WindowTitle[ResourceTextSize];
char WindowClassName[ResourceTextSize];
Window* MainWindow;

void Repaint() {
    InvalidateRect(MainWindow);
}
