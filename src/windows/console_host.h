// The Windows console host: the screen model written as cells with the
// console API, keys read as console input events, and the console's
// palette, modes, cursor and code pages put back on every way out. The
// same Host record as every other host; only this room includes
// <windows.h>.
#pragma once

#include <string>

#include "console/host.h"

namespace glacialis {

struct WindowsConsoleOptions {
  // The flow as lines of text (--plain), one sentence for each change.
  bool lines = false;
  // The line view's sentence for a screen (a code page 437 text).
  std::string (*describe)(const Screen& screen) = nullptr;
};

// Takes the console of standard input and output. Standard input that is a
// file or a pipe gives one key a byte; output that is no console gets the
// ANSI terminal's bytes. A setup step that fails ends the process with a
// message on standard error and status 1, the console as it was found.
// Call once.
Host StartWindowsConsole(const WindowsConsoleOptions& options);

// The command line's console, for answers written with the C library: the
// standard streams in binary mode (lines end with LF, as git and ripgrep
// write them), UTF-8 as the console's output code page, and the ANSI
// colours of the answers understood where the console can (virtual
// terminal processing); all put back at exit. True where standard output
// is a console; `colors` where it shows the answers' colours.
struct CommandLineConsole {
  bool console = false;
  bool colors = false;
};
CommandLineConsole PrepareCommandLineConsole();

// The command line's arguments as UTF-8, from the wide ones Windows gives.
std::string Utf8FromWide(const wchar_t* text);

// The folder of the running program, as UTF-8, with a trailing '\'.
std::string ProgramFolder();

}  // namespace glacialis
