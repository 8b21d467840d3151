// Turns the screen model into terminal bytes: only the cells that differ from
// what the terminal shows, with the shortest cursor moves and colour changes.
// Control sequences are those of ECMA-48 as xterm implements them (xterm's
// "Control Sequences" document): SGR, and SCS for DEC line drawing.
#pragma once

#include <string>

#include "console/screen.h"
#include "terminal/display.h"

namespace glacialis {

// Appends to `out` what brings the terminal to the model; a model that has
// not changed appends nothing. Reads the model's changed spans and leaves
// them as they are: whoever owns the model marks it clean.
void RenderFrame(const Screen& screen, Display& d, std::string& out);
// Appends the move of the terminal's cursor to the model's write position
// (the first row shown, if that position lies in a row left out).
void RenderCursor(const Screen& screen, Display& d, std::string& out);

// One colour's SGR parameters as the display shows colours: the exact CGA
// palette (38;2;R;G;B, 48;2;R;G;B) or the nearest of the 16 ANSI colours.
void AppendColor(std::string& out, const Display& d, std::uint8_t color, bool foreground);

}  // namespace glacialis
