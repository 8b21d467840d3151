// The Windows console host: the screen model written as cells with the
// console API, keys read as console input events, and the console's
// palette, modes, cursor and code pages put back on every way out. The
// same Host record as every other host; only this room includes
// <windows.h>.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/host.h"
#include "terminal/display.h"
#include "terminal/line_view.h"
#include "windows/console_cells.h"

namespace glacialis {

struct WindowsConsoleOptions {
  // The flow as lines of text (--plain), one sentence for each change.
  bool lines = false;
  // The line view's sentence for a screen (a code page 437 text), and what
  // it is passed back (LineView).
  std::string (*describe)(const Screen& screen, const void* context) = nullptr;
  const void* describeContext = nullptr;
};

// The console host's state: the host's context, owned by the caller for the
// whole run. What it changed in the console, for the one restore, is the
// process's own (the control handler runs on a thread of its own).
struct WindowsConsole {
  bool lines = false;
  LineView lineView;  // the line view's words, and the last written
  bool inConsole = false;
  bool outConsole = false;
  // The console window: where the picture is drawn, and what it shows.
  int windowLeft = 0;
  int windowTop = 0;
  int rows = kScreenRows;
  int cols = kScreenCols;
  std::vector<ConsoleCell> shown;  // empty: unknown, the next frame writes all
  bool blinkHidden = false;
  bool blinking = false;  // the last frame had blinking cells
  std::uint64_t nextBlink = 0;
  // Output that is no console: the ANSI terminal's bytes.
  Display display;
  std::string output;
  std::deque<KeyPress> keys;  // presses read, not yet taken
};

// Takes the console of standard input and output. Standard input that is a
// file or a pipe gives one key a byte; output that is no console gets the
// ANSI terminal's bytes. A setup step that fails ends the process with a
// message on standard error and status 1, the console as it was found.
// Call once.
Host StartWindowsConsole(WindowsConsole& c, const WindowsConsoleOptions& options);

// The command line's console: the standard streams in binary mode (lines
// end with LF, as git and ripgrep write them), UTF-8 as the console's
// output code page, and Ctrl+C or Ctrl+Break ending the program; all put
// back at exit. True where standard output is a console, which shows the
// answers' colours (as its attributes: the system seam's console writes).
struct CommandLineConsole {
  bool console = false;
  bool colors = false;
};
CommandLineConsole PrepareCommandLineConsole();

// A wide text Windows gives as UTF-8.
std::string Utf8FromWide(const wchar_t* text);
// The program's arguments as UTF-8, from the wide ones wmain is given, with
// cmd's convention: /? asks for the help (an option: not after "--").
std::vector<std::string> ProgramArguments(int argc, wchar_t** wargv);

// For each of argv's words, whether it held a wildcard outside quotes on
// the process's command line (none, where argv is not that line's words).
std::vector<bool> UnquotedWildcards(int argc, const char* const* argv);
// The files and folders a wildcard pattern names ("*.csv", "C:\\data\\2024-*.csv"),
// as Windows programs list them: each with the pattern's folder, in name
// order as Windows compares names (case aside); none where none matches.
std::vector<std::string> FilesMatching(const std::string& pattern);

// The folder of the running program, as UTF-8, with a trailing '\'.
std::string ProgramFolder();

}  // namespace glacialis
