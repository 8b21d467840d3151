// The real terminal: raw mode, the bytes in and out, signals, window size,
// and the one guard that puts everything back on every way out. This is the
// only part of the program that touches termios, signals, poll and write.
#pragma once

#include <string_view>

struct Console;

// Attaches the console to the terminal on `inFd` and `outFd`: raw input,
// hidden cursor, auto-wrap off, signal handlers. Nothing is flushed: keys
// typed before the start stay for the first key wait.
void StartTerminal(Console& con, int inFd, int outFd);

// Sends what the model changed since the last frame, in one write.
void PresentFrame(Console& con);

// Restores the terminal, writes `message` on a new line and exits.
[[noreturn]] void EndWithError(Console& con, std::string_view message, int status);
