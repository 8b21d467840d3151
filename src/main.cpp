// The program: with no argument the calculator on the terminal of standard
// input and output (the terminal host ends the process itself); with
// arguments, the command line's answers.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "calc/calculator.h"
#include "cli/answers.h"
#include "platform/terminal.h"

namespace {

using namespace glacialis;

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != 0;
}

// NO_COLOR (no-color.org) turns colour off; CLICOLOR_FORCE (bixense.com/
// clicolors) forces it on where output is not a terminal; --color decides
// over both.
bool UseColor(ColorChoice choice, bool toTerminal) {
  if (choice != ColorChoice::kAuto) return choice == ColorChoice::kAlways;
  if (Set("NO_COLOR")) return false;
  const char* force = std::getenv("CLICOLOR_FORCE");
  if (force != nullptr && force[0] != 0 && std::strcmp(force, "0") != 0) return true;
  const char* term = std::getenv("TERM");
  return toTerminal && (term == nullptr || std::strcmp(term, "dumb") != 0);
}

int RunScreen(const Options& options) {
  static Calculator calc;
  TerminalOptions terminal;
  const char* term = std::getenv("TERM");
  terminal.lineMode =
      options.command == Command::kPlain || (term != nullptr && std::strcmp(term, "dumb") == 0);
  terminal.monochrome = options.color == ColorChoice::kNever ||
                        (options.color == ColorChoice::kAuto && Set("NO_COLOR"));
  const Host host = StartTerminal(0, 1, terminal);
  try {
    RunCalculator(calc, host);
  } catch (const IllegalFunctionCall&) {
    EndWithError(calc.con, kIllegalFunctionCall, 255);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = ParseOptions(argc, argv);
  if (options.command == Command::kFullScreen || options.command == Command::kPlain) {
    return RunScreen(options);
  }
  AnswerStyle style;
  style.glyphs = LocaleGlyphMode();
  style.color = UseColor(options.color, isatty(1) != 0);
  const Answer answer = RunAnswer(options, style);
  // An answer that cannot be written is a failure, not a success.
  const bool written = std::fputs(answer.out.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  (void)std::fputs(answer.err.c_str(), stderr);
  return written ? answer.status : 1;
}
