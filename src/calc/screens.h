// The title screen, the main screen's fixed layout, and the program's flow
// from start to the key loop.
#pragma once

struct CalcState;
struct Console;
struct FrameSpec;

// Draws the title screen (without waiting).
void DrawTitleScreen(Console& con, FrameSpec& frame);
// Draws the title screen and waits for one key, which is not acted on.
void ShowTitleScreen(Console& con, FrameSpec& frame);
// Draws the main screen around the empty fields; puts the start values into
// `state` between the panel and the first label.
void DrawMainScreen(Console& con, FrameSpec& frame, CalcState& state);
// The whole program: title, main screen, readout, key loop. Does not return.
[[noreturn]] void RunCalculator(Console& con);
