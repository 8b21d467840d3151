// The host: what shows the program's screen model, supplies its keys, rings
// its bell and ends it (a terminal, a browser page, a test's script). The
// core reaches the world only through this pair: a host's table of
// functions (one static const table per kind of host) and its own state, as
// libvterm's callback structs are joined to their user data; it never holds
// a file descriptor.
//
// The contract, for every host:
// - `context` is the host's state; the core never reads it and hands it back
//   unchanged as the first argument of every call. It may be null for a
//   host with no state.
// - `present` shows what the model changed since the last frame. The core
//   calls it when a step is done, before the next key is waited for, and
//   marks the model clean itself right after (console/console.cpp): a host
//   only reads the changed spans, it never clears them.
// - `bell` rings after what has been drawn so far; a host may show the
//   model's changes first. It does not mark the model clean either.
// - `nextKey` is for hosts that can block: it waits for the next key and
//   returns false at the end of its input. An event-driven host leaves it
//   null and hands keys to CalculatorKey one at a time instead.
// - `end` is called once: the model's last frame is shown, the host is put
//   back as it was found, `message` (when not empty) goes on a line of its
//   own, and the call returns. The core keeps the status (Console::status)
//   for the caller to exit with; no host ends the process from here.
#pragma once

#include <string_view>

#include "console/key_press.h"
#include "console/screen.h"

namespace glacialis {

struct HostFunctions {
  void (*present)(void* context, const Screen& screen) = nullptr;
  void (*bell)(void* context, const Screen& screen) = nullptr;
  bool (*nextKey)(void* context, const Screen& screen, KeyPress& key) = nullptr;
  void (*end)(void* context, const Screen& screen, int status, std::string_view message) = nullptr;
};

struct Host {
  const HostFunctions* functions = nullptr;  // a table that outlives the run
  void* context = nullptr;
};

}  // namespace glacialis
