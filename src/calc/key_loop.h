// The key loop: each key press read, tested against the rules in their
// order, and answered with a change and a redraw or with the bell.
#pragma once

#include "console/keyboard.h"

struct CalcState;
struct Console;

// Waits for the next key press (never empty).
KeyPress ReadKeyPress(Console& con);
// Applies the first rule that matches `key`. Returns false for Esc, which
// the caller answers with ExitToShell.
bool HandleKey(Console& con, CalcState& state, KeyPress key);
// Runs until Esc; does not return.
[[noreturn]] void RunKeyLoop(Console& con, CalcState& state);
// Clears the whole screen to black and ends the program with status 0.
[[noreturn]] void ExitToShell(Console& con);
