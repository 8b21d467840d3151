// What the full screen changes in a Windows console and puts back: the
// input mode (raw keys, Quick Edit off) and the colour table, through a
// record of the console's calls (the real console's in console_host.cpp,
// a recorded one in the tests), so that what is put back, and in what
// order, is checked on any system. Only what the program changed is put
// back: the window stays as the user left it, even if they resized it
// meanwhile. Pure code with the console's values written out.
#pragma once

#include <cstdint>

namespace glacialis {

// Cells, the last ones included, as GetConsoleScreenBufferInfo gives them.
struct ConsoleRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const ConsoleRect&, const ConsoleRect&) = default;
};

// The part of CONSOLE_SCREEN_BUFFER_INFOEX the host reads and sets.
struct ConsoleBufferInfo {
  int bufferCols = 0;
  int bufferRows = 0;
  ConsoleRect window;
  std::uint16_t attributes = 0x07;
  std::uint32_t colors[16] = {};
};

struct ConsoleCalls {
  void* context = nullptr;
  bool (*setInputMode)(void* context, std::uint32_t mode) = nullptr;
  bool (*getInfo)(void* context, ConsoleBufferInfo& info) = nullptr;
  // SetConsoleScreenBufferInfoEx: the colours, the attributes and the
  // window, which it takes as one cell smaller than the get gave it (its
  // right and bottom as one past the last).
  bool (*setInfo)(void* context, const ConsoleBufferInfo& info) = nullptr;
  // SetConsoleWindowInfo, absolute: the window's cells, the last included.
  bool (*setWindow)(void* context, const ConsoleRect& window) = nullptr;
};

// ReadConsoleInput's flags (wincon.h).
inline constexpr std::uint32_t kEnableWindowInput = 0x0008;
inline constexpr std::uint32_t kEnableQuickEditMode = 0x0040;
inline constexpr std::uint32_t kEnableExtendedFlags = 0x0080;

struct ConsoleChanges {
  bool inputMode = false;  // the input mode was set
  std::uint32_t inputModeFound = 0;
  bool palette = false;  // the colour table was set
  ConsoleBufferInfo found;
};

// Raw keys: no line editing, no echo, Ctrl+C a key (processed input off),
// size events, and Quick Edit off (a click would start a selection that
// holds the program's output and takes the next key), whatever was found.
constexpr std::uint32_t RawInputMode() { return kEnableWindowInput | kEnableExtendedFlags; }

// The input mode found, then raw; false where it cannot be set.
bool TakeConsoleInput(const ConsoleCalls& calls, ConsoleChanges& changes, std::uint32_t found);
// The colour table `colors` (COLORREF), the window left as it is.
void TakeConsolePalette(const ConsoleCalls& calls, ConsoleChanges& changes,
                        const std::uint32_t (&colors)[16]);
// What was changed put back, newest first: the colours and attributes
// found, in the window as it is now; the input mode found.
void PutBackConsole(const ConsoleCalls& calls, const ConsoleChanges& changes);

// How long the full screen's wait for a key may last: until the blink's
// next half cycle where the screen blinks, and never past `kWindowPollMs`,
// so that a window whose height alone changed (no buffer event comes in a
// classic console with a tall buffer) is redrawn.
inline constexpr std::uint64_t kWindowPollMs = 250;
std::uint64_t ConsoleWaitMs(bool blinking, std::uint64_t now, std::uint64_t nextBlink);

}  // namespace glacialis
