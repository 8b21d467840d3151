// The title screen and the main screen's fixed layout.
#pragma once

#include "calc/calc_state.h"
#include "console/frame.h"

namespace glacialis {

// Draws the title screen. Its last step, the wait for one key that is not
// acted on, is the flow's (ShowTitleScreen, calc/calculator.h).
void DrawTitleScreen(Screen& screen, FrameSpec& frame);
// Draws the main screen around the empty fields; puts the start values into
// `state` between the panel and the first label.
void DrawMainScreen(Screen& screen, FrameSpec& frame, CalcState& state);

}  // namespace glacialis
