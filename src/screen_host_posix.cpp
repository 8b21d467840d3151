// The entry point's part on POSIX systems: the locale's character set,
// terminfo's say of the terminal, and the calculator on the POSIX terminal
// host of standard input and output.
#include "calc/calculator.h"
#include "platform/terminal.h"
#include "platform/terminfo.h"
#include "screen_host.h"
#include "system/environment.h"
#include "system/system.h"

namespace glacialis {

namespace {

std::string LineSentence(const Screen& screen, const void* sentences) {
  return ScreenSentence(screen, *static_cast<const AnswerTexts*>(sentences));
}

}  // namespace

GlyphMode HostGlyphs() { return LocaleGlyphMode(); }
void ExpandFileOperands(Options& /*options*/, int /*argc*/, const char* const* /*argv*/) {}

bool WindowsReader() { return false; }
bool DumbTerminalHere() { return DumbTerminal(); }
// A terminal whose terminfo entry gives fewer than 8 colours (vt100, vt220,
// xterm-mono) shows none; one with no entry is taken to have them.
bool MonochromeTerminal() {
  const int colors = TerminfoColors();
  return colors != kNoTerminfo && colors < 8;
}

int RunOnScreen(const ScreenChoice& choice) {
  TerminalOptions terminal;
  terminal.view = choice.lines ? TerminalView::kLines : TerminalView::kScreen;
  terminal.describe = LineSentence;
  terminal.describeContext = choice.sentences;
  terminal.colorMode = choice.color ? TerminalColorMode() : ColorMode::kMonochrome;
  terminal.glyphMode = choice.glyphs;
  terminal.escWait = EscapeDelay(terminal.escWait);
  Terminal host;  // the host's state, for the whole run
  return RunProgram(StartTerminal(host, kStandardInput, kStandardOutput, terminal),
                    choice.startTempUnit, choice.startWindUnit);
}

void PrepareAnswers(AnswerStyle& /*style*/, ColorFacts& facts) {
  facts.toTerminal = IsTerminal(kStandardOutput);
}

}  // namespace glacialis

int main(int argc, char** argv) { return glacialis::Main(argc, argv); }
