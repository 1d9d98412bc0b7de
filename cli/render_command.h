// korvane-cli render: software playback of a scenario to I/Q samples.
#pragma once

// Runs "korvane-cli render [options] INPUT OUTPUT" (argv[1] is "render").
// Returns the exit status: 0 done, 1 a message was shown, 2 wrong usage
// (the caller prints the usage).
int RunRenderCommand(int argc, char** argv);
// Reads INPUT into the table as the playback file to render (an entry file
// scheduled as Save writes it for Korvane.ChassisAvailable chassis and read
// back); false after a message.
bool LoadRenderInput(const char* path);
