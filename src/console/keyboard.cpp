// The bell: queued after what has been drawn so far, so the terminal shows
// the screen's changes before it rings.
#include "console/keyboard.h"

#include "console/console.h"

void Beep(Console& con) {
  RenderFrame(con);
  con.output.push_back('\a');
}
