// The entry point's part on Windows: the console speaks UTF-8 from the
// start, as do files and pipes, and shows every colour (TERM is not its to
// say); the calculator on the Windows console host; wmain, whose
// arguments come as UTF-16.
#include "calc/calculator.h"
#include "screen_host.h"
#include "windows/console_host.h"

namespace glacialis {

namespace {

std::string LineSentence(const Screen& screen, const void* sentences) {
  return ScreenSentence(screen, *static_cast<const AnswerTexts*>(sentences));
}

}  // namespace

GlyphMode HostGlyphs() { return GlyphMode::kUtf8; }
bool WindowsReader() { return true; }
bool MonochromeTerminal() { return false; }
bool DumbTerminalHere() { return false; }

void ExpandFileOperands(Options& options, int argc, const char* const* argv) {
  const std::vector<bool> wild = UnquotedWildcards(argc, argv);
  std::vector<std::string> files;
  std::vector<int> fileArgs;
  for (std::size_t k = 0; k < options.files.size(); ++k) {
    const int at = options.fileArgs[k];
    std::vector<std::string> matches;
    if (wild[static_cast<std::size_t>(at)]) matches = FilesMatching(options.files[k]);
    if (matches.empty()) matches.push_back(std::move(options.files[k]));
    files.insert(files.end(), matches.begin(), matches.end());
    fileArgs.insert(fileArgs.end(), matches.size(), at);
  }
  options.files = std::move(files);
  options.fileArgs = std::move(fileArgs);
}

int RunOnScreen(const ScreenChoice& choice) {
  WindowsConsoleOptions console;
  console.lines = choice.lines;
  console.describe = LineSentence;
  console.describeContext = choice.sentences;
  WindowsConsole host;  // the host's state, for the whole run
  return RunProgram(StartWindowsConsole(host, console), choice.startTempUnit, choice.startWindUnit);
}

// The command line's console (UTF-8, LF, colours where it shows them).
void PrepareAnswers(AnswerStyle& style, ColorFacts& facts) {
  const CommandLineConsole console = PrepareCommandLineConsole();
  facts.toTerminal = console.colors;
  style.licenseFile = ProgramFolder() + "LICENSE.txt";
}

}  // namespace glacialis

int wmain(int argc, wchar_t** wargv) {
  std::vector<std::string> args = glacialis::ProgramArguments(argc, wargv);
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return glacialis::Main(argc, argv.data());
}
