// The program: with no argument the calculator on the system's host (the
// POSIX terminal or the Windows console) of standard input and output;
// with arguments, the command line's run. This file decides which, from
// what the environment says, read once; the system's own part of it is in
// screen_host_posix.cpp or screen_host_windows.cpp, everything else in the
// rooms below.
#include "screen_host.h"
#include "system/environment.h"

namespace glacialis {

int Main(int argc, char** argv) {
  const GlyphMode glyphs = HostGlyphs();
  const Language language = MessagesLanguage();
  const bool windows = WindowsReader();
  Options options = ParseOptions(argc, argv, glyphs, language, WordQuoting(windows));
  if (options.command == Command::kBatch) ExpandFileOperands(options, argc, argv);
  ColorFacts facts;
  facts.noColor = NoColorRequested();
  if (options.command == Command::kFullScreen || options.command == Command::kPlain) {
    // The screen's colours: TERM=dumb gives the line view, where a
    // monochrome entry does not matter; CLICOLOR_FORCE is for pipes.
    ScreenChoice choice;
    choice.lines = options.command == Command::kPlain || DumbTerminalHere();
    facts.toTerminal = true;
    facts.monochrome = !choice.lines && MonochromeTerminal();
    choice.color = ColorOn(options.color, facts);
    choice.glyphs = glyphs;
    // The line view says the readout in the reader's language; the screen
    // itself stays the PC program's, and needs none of it.
    AnswerTexts sentences;
    if (choice.lines) {
      sentences =
          PrepareAnswerTexts(AnswerStyle{.glyphs = GlyphMode::kCodePage437, .language = language},
                             ChillIndex::kSiplePassel);
      choice.sentences = &sentences;
    }
    choice.startTempUnit = options.tempUnit;
    choice.startWindUnit = ScaleOf(options.speed).screen;
    return RunOnScreen(choice);
  }
  AnswerStyle style;
  style.glyphs = glyphs;
  style.language = language;
  style.windows = windows;
  facts.forced = ColorForced();
  facts.dumb = DumbTerminalHere();
  facts.monochrome = MonochromeTerminal();
  PrepareAnswers(style, facts);
  style.color = ColorOn(options.color, facts);
  return RunCommandLine(options, style);
}

}  // namespace glacialis
