// The program: with no argument the calculator on the terminal of standard
// input and output; with arguments, the command line's answers. The
// environment is read here, once, and handed to whichever runs.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "calc/calculator.h"
#include "calc/readout_text.h"
#include "cli/answers.h"
#include "platform/environment.h"
#include "platform/terminfo.h"
#include "platform/terminal.h"

namespace {

using namespace glacialis;

// A terminal whose terminfo entry gives fewer than 8 colours (vt100, vt220,
// xterm-mono) shows none; one with no entry is taken to have them.
bool MonochromeTerminal() {
  const int colors = TerminfoColors();
  return colors != kNoTerminfo && colors < 8;
}

// NO_COLOR turns colour off; CLICOLOR_FORCE forces it on where output is not
// a terminal; --color decides over both.
bool UseColor(ColorChoice choice, bool toTerminal) {
  if (choice != ColorChoice::kAuto) return choice == ColorChoice::kAlways;
  if (NoColorRequested()) return false;
  if (ColorForced()) return true;
  return toTerminal && !DumbTerminal() && !MonochromeTerminal();
}

int RunScreen(const Options& options) {
  TerminalOptions terminal;
  const bool lines = options.command == Command::kPlain || DumbTerminal();
  terminal.view = lines ? TerminalView::kLines : TerminalView::kScreen;
  terminal.describe = ScreenSentence;
  const bool automatic = options.color == ColorChoice::kAuto;
  const bool monochrome = options.color == ColorChoice::kNever ||
                          (automatic && (NoColorRequested() || (!lines && MonochromeTerminal())));
  terminal.colorMode = monochrome ? ColorMode::kMonochrome : TerminalColorMode();
  terminal.glyphMode = LocaleGlyphMode();
  terminal.escWait = EscapeDelay(terminal.escWait);
  Calculator calc;
  calc.startTempUnit = options.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  calc.startWindUnit = ScaleOf(options.speed).screen;
  const Host host = StartTerminal(0, 1, terminal);
  try {
    RunCalculator(calc, host);
  } catch (const IllegalFunctionCall&) {
    EndWithError(calc.con, kIllegalFunctionCall, 255);
  }
  return calc.con.status;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv, LocaleGlyphMode());
  if (options.command == Command::kFullScreen || options.command == Command::kPlain) {
    return RunScreen(options);
  }
  AnswerStyle style;
  style.glyphs = LocaleGlyphMode();
  style.color = UseColor(options.color, isatty(1) != 0);
  const Answer answer = RunAnswer(options, style);
  // An answer that cannot be written is a failure, said as coreutils say it.
  errno = 0;
  const bool written = std::fputs(answer.out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  const int error = errno;
  (void)std::fputs(answer.err.c_str(), stderr);
  if (!written) {
    (void)std::fprintf(stderr, "%s: write error: %s\n", kProgramName,
                       std::strerror(error != 0 ? error : EIO));
    return 1;
  }
  return answer.status;
}
