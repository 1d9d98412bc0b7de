// Start-up of the application up to, not including, the message loop.
#pragma once

// Runs the start-up with the text that follows the program name on its
// command line: loads the strings, registers the window class, initialises
// the model, creates and shows the main window, sets up the scroll bar,
// opens the command-line file and loads the accelerators. 0 when the main
// window could not be created.
int StartApplication(const char* commandLine);
