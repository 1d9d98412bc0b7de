// The main window's own state for the whole run: the command guard, the
// command-line file awaiting the start-up open, and the window itself.
#pragma once

struct Window;

constexpr int ResourceTextSize = 100; // title and class name buffers
constexpr int CommandLineSize = 4096; // a longer command line is cut here, and refused anyway

extern int CommandBusy;                       // 1 while a command, thumb step or wheel step runs
extern char CommandLineFile[CommandLineSize]; // the text after the program name; emptied once used
extern char WindowTitle[ResourceTextSize];
extern char WindowClassName[ResourceTextSize];
extern Window* MainWindow;

// Invalidates the whole client area of the main window, erasing the background.
void Repaint();
