// The program: with no argument the calculator on the system's host (the
// POSIX terminal or the Windows console) of standard input and output;
// with arguments, the command line's run. This file picks the host and
// hands it what the environment says, read once; everything else is in the
// rooms below it.
#include <string>
#include <vector>

#include "calc/calculator.h"
#include "calc/readout_text.h"
#include "cli/command_line.h"
#include "system/environment.h"
#include "system/system.h"
#ifdef _WIN32
#include "windows/console_host.h"
#else
#include "platform/terminal.h"
#include "platform/terminfo.h"
#endif

namespace {

using namespace glacialis;

#ifdef _WIN32
// The console speaks UTF-8 from the start, as do files and pipes; it shows
// every colour, and TERM is not its to say.
GlyphMode HostGlyphs() { return GlyphMode::kUtf8; }
bool MonochromeTerminal() { return false; }
bool DumbTerminalHere() { return false; }

using HostState = WindowsConsole;

Host StartHost(HostState& state, bool lines, bool, GlyphMode) {
  WindowsConsoleOptions console;
  console.lines = lines;
  console.describe = ScreenSentence;
  return StartWindowsConsole(state, console);
}

// The command line's console (UTF-8, LF, colours where it shows them).
void PrepareAnswers(AnswerStyle& style, ColorFacts& facts) {
  const CommandLineConsole console = PrepareCommandLineConsole();
  facts.toTerminal = console.colors;
  style.windows = true;
  style.licenseFile = ProgramFolder() + "LICENSE.txt";
}
#else
GlyphMode HostGlyphs() { return LocaleGlyphMode(); }
bool DumbTerminalHere() { return DumbTerminal(); }
// A terminal whose terminfo entry gives fewer than 8 colours (vt100, vt220,
// xterm-mono) shows none; one with no entry is taken to have them.
bool MonochromeTerminal() {
  const int colors = TerminfoColors();
  return colors != kNoTerminfo && colors < 8;
}

using HostState = Terminal;

Host StartHost(HostState& state, bool lines, bool color, GlyphMode glyphs) {
  TerminalOptions terminal;
  terminal.view = lines ? TerminalView::kLines : TerminalView::kScreen;
  terminal.describe = ScreenSentence;
  terminal.colorMode = color ? TerminalColorMode() : ColorMode::kMonochrome;
  terminal.glyphMode = glyphs;
  terminal.escWait = EscapeDelay(terminal.escWait);
  return StartTerminal(state, kStandardInput, kStandardOutput, terminal);
}

void PrepareAnswers(AnswerStyle&, ColorFacts& facts) {
  facts.toTerminal = IsTerminal(kStandardOutput);
}
#endif

}  // namespace

int Main(int argc, char** argv) {
  const GlyphMode glyphs = HostGlyphs();
  const Language language = MessagesLanguage();
  const Options options = ParseOptions(argc, argv, glyphs, language);
  ColorFacts facts;
  facts.noColor = NoColorRequested();
  if (options.command == Command::kFullScreen || options.command == Command::kPlain) {
    // The screen's colours: TERM=dumb gives the line view, where a
    // monochrome entry does not matter; CLICOLOR_FORCE is for pipes.
    const bool lines = options.command == Command::kPlain || DumbTerminalHere();
    facts.toTerminal = true;
    facts.monochrome = !lines && MonochromeTerminal();
    const bool color = ColorOn(options.color, facts);
    HostState host;  // the host's state, for the whole run
    return RunProgram(StartHost(host, lines, color, glyphs),
                      options.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit,
                      ScaleOf(options.speed).screen);
  }
  AnswerStyle style;
  style.glyphs = glyphs;
  style.language = language;
  facts.forced = ColorForced();
  facts.dumb = DumbTerminalHere();
  facts.monochrome = MonochromeTerminal();
  PrepareAnswers(style, facts);
  style.color = ColorOn(options.color, facts);
  return RunCommandLine(options, style);
}

#ifdef _WIN32
// Windows gives the arguments as UTF-16; the program reads them as UTF-8.
// cmd's convention: /? asks for the help (an option: not after "--").
int wmain(int argc, wchar_t** wargv) {
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(argc));
  bool options = true;
  for (int i = 0; i < argc; ++i) {
    args.push_back(Utf8FromWide(wargv[i]));
    if (i > 0 && options && args.back() == "/?") args.back() = "--help";
    if (i > 0 && args.back() == "--") options = false;
  }
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return Main(argc, argv.data());
}
#else
int main(int argc, char** argv) { return Main(argc, argv); }
#endif
