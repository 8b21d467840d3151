// The console and its host: what the program draws on (the screen model) and
// what shows it, supplies its keys, rings its bell and ends it (a terminal,
// a browser page, a test's script). The core calls the host only through
// this record of functions; it never holds a file descriptor.
#pragma once

#include <string_view>

#include "console/keyboard.h"
#include "console/screen.h"

namespace glacialis {

struct Host {
  void* context = nullptr;  // the host's own state, handed back to each function
  // Shows what the model changed since the last frame. The core calls it
  // when a step is done, before it waits for the next key.
  void (*present)(void* context, Screen& screen) = nullptr;
  // Rings the bell after what has been drawn so far.
  void (*bell)(void* context, Screen& screen) = nullptr;
  // A blocking host waits here for the next key; false at the end of its
  // input. An event-driven host leaves it null and feeds keys one at a time
  // (CalculatorKey) instead.
  bool (*nextKey)(void* context, Screen& screen, KeyPress& key) = nullptr;
  // The end: the model's last frame shown, the host put back as it was
  // found, `message` (when not empty) on a line of its own, and `status`.
  // A terminal ends the process here; other hosts return.
  void (*end)(void* context, Screen& screen, int status, std::string_view message) = nullptr;
};

// The one console of the program.
struct Console {
  Screen screen;
  Host host;
  bool ended = false;  // EndProgram or EndWithError has run
};

// Hands the model's changes to the host to show.
void Present(Console& con);

}  // namespace glacialis
