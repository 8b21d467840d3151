// The one console of the program: the screen model with its host, and the
// keyboard, bell and program end carried out through that host.
#pragma once

#include <string_view>

#include "console/host.h"
#include "console/key_press.h"
#include "console/screen.h"

namespace glacialis {

struct Console {
  Screen screen;
  Host host;
  bool ended = false;  // EndProgram or EndWithError has run
  int status = 0;      // the exit status the end gave
};

inline constexpr std::string_view kInputPastEnd = "Input past end of file";

// Hands the model's changes to the host to show, then marks the model clean.
void Present(Console& con);
// The oldest waiting key. A host that can block sleeps until one has arrived
// rather than return the empty press. At the end of input that is not a
// terminal the program ends, as EndProgram, and the empty press is returned.
KeyPress PollKey(Console& con);
// Waits for a key and returns its first character only: the extended code of
// a two-character key is dropped with it. At the end of the input the
// program stops with "Input past end of file" and status 255.
KeyPress WaitKey(Console& con);
// Rings the bell (code 7), after what has been drawn before it.
void Beep(Console& con);
// Ends the program with status 0 and no text. It returns on every host; the
// console is ended from then on and takes no more keys, and the caller
// exits with `status`.
void EndProgram(Console& con);
// Ends the program with `message` on a new line and `status`.
void EndWithError(Console& con, std::string_view message, int status);

}  // namespace glacialis
