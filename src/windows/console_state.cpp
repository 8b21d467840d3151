#include "windows/console_state.h"

namespace glacialis {

namespace {

// The colours and attributes of `colors` in the window as it is now: the
// set shrinks the window by a cell, which is then put back as it was.
void SetColors(const ConsoleCalls& calls, const std::uint32_t (&colors)[16],
               std::uint16_t attributes) {
  ConsoleBufferInfo now;
  if (!calls.getInfo(calls.context, now)) return;
  ConsoleBufferInfo set = now;
  for (int i = 0; i < 16; ++i) set.colors[i] = colors[i];
  set.attributes = attributes;
  (void)calls.setInfo(calls.context, set);
  (void)calls.setWindow(calls.context, now.window);
}

}  // namespace

bool TakeConsoleInput(const ConsoleCalls& calls, ConsoleChanges& changes, std::uint32_t found) {
  changes.inputModeFound = found;
  changes.inputMode = true;
  return calls.setInputMode(calls.context, RawInputMode());
}

void TakeConsolePalette(const ConsoleCalls& calls, ConsoleChanges& changes,
                        const std::uint32_t (&colors)[16]) {
  if (!calls.getInfo(calls.context, changes.found)) return;
  changes.palette = true;
  SetColors(calls, colors, changes.found.attributes);
}

void PutBackConsole(const ConsoleCalls& calls, const ConsoleChanges& changes) {
  if (changes.palette) SetColors(calls, changes.found.colors, changes.found.attributes);
  if (changes.inputMode) (void)calls.setInputMode(calls.context, changes.inputModeFound);
}

std::uint64_t ConsoleWaitMs(bool blinking, std::uint64_t now, std::uint64_t nextBlink) {
  if (!blinking) return kWindowPollMs;
  const std::uint64_t left = nextBlink > now ? nextBlink - now : 0;
  return left < kWindowPollMs ? left : kWindowPollMs;
}

}  // namespace glacialis
