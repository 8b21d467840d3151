// What the entry point asks of the system it runs on, one file a system
// (screen_host_posix.cpp, screen_host_windows.cpp, chosen by the build):
// the reader's character set and terminal, the screen's host started on
// the standard streams, and the command line's console.
#pragma once

#include "calc/readout_text.h"
#include "cli/command_line.h"
#include "console/host.h"

namespace glacialis {

// The program's run, whatever the system: its arguments as UTF-8.
int Main(int argc, char** argv);

// The character set the reader's terminal or console shows.
GlyphMode HostGlyphs();
// Whether the reader is on Windows: paths and words quoted as cmd and
// PowerShell read them, and the help's Windows words.
bool WindowsReader();
// A terminal that can do nothing but print lines (TERM=dumb).
bool DumbTerminalHere();
// A terminal that shows fewer than 8 colours.
bool MonochromeTerminal();

struct ScreenChoice {
  bool lines = false;  // the line view, not the screen
  bool color = true;
  GlyphMode glyphs = GlyphMode::kUtf8;
  // The line view's sentences.
  const AnswerTexts* sentences = nullptr;
  TempUnit startTempUnit = TempUnit::kFahrenheit;
  WindUnit startWindUnit = WindUnit::kMph;
};
// The calculator on the system's host of standard input and output: the
// exit status.
int RunOnScreen(const ScreenChoice& choice);

// The batch's files as the system leaves them to the program: on POSIX as
// the shell expanded them; on Windows, where neither cmd nor PowerShell
// expands a wildcard, each given outside quotes expanded here, in name
// order (a pattern that matches nothing stays, for the batch to say so).
void ExpandFileOperands(Options& options, int argc, const char* const* argv);

// What the command line's console says of the answers (Windows: UTF-8, LF,
// colours where it shows them, its own help); POSIX: whether the output is
// a terminal.
void PrepareAnswers(AnswerStyle& style, ColorFacts& facts);

}  // namespace glacialis
