// The key loop: each key press read, tested against the rules in their
// order, and answered with a change and a redraw or with the bell.
#pragma once

#include "calc/calc_state.h"
#include "console/console.h"

namespace glacialis {

// Waits for the next key press; empty only when the input has ended (and
// with it the program).
KeyPress ReadKeyPress(Console& con);
// Applies the first rule that matches `key`; Esc ends the program through
// ExitToShell.
void HandleKey(Console& con, CalcState& state, KeyPress key);
// Clears the whole screen to black and ends the program with status 0.
void ExitToShell(Console& con);

}  // namespace glacialis
