// The program: with no argument the calculator on the terminal (or the
// Windows console) of standard input and output; with arguments, the
// command line's answers. The environment is read here, once, and handed
// to whichever runs. The host is the system's: the POSIX terminal, or the
// Windows console.
#include <fcntl.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calculator.h"
#include "calc/readout_text.h"
#include "cli/answers.h"
#include "cli/batch.h"
#include "platform/environment.h"
#ifdef _WIN32
#include "windows/console_cells.h"
#include "windows/console_host.h"
#else
#include "platform/terminal.h"
#include "platform/terminfo.h"
#endif

namespace {

using namespace glacialis;

// The calculator on the system's host, started in the units the options
// name; the status it ended with.
int RunOnHost(const Options& options, const Host& host) {
  Calculator calc;
  calc.startTempUnit = options.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  calc.startWindUnit = ScaleOf(options.speed).screen;
  try {
    RunCalculator(calc, host);
  } catch (const IllegalFunctionCall&) {
    EndWithError(calc.con, kIllegalFunctionCall, 255);
  }
  return calc.con.status;
}

#ifdef _WIN32
// Files of readings in binary: their lines' ends are the filter's to read.
constexpr int kReadFlags = O_RDONLY | O_BINARY;
using ReadCount = int;

// The console shows every colour, and TERM is not its to say.
bool MonochromeTerminal() { return false; }
bool DumbTerminalHere() { return false; }

int RunScreen(const Options& options, GlyphMode) {
  WindowsConsoleOptions console;
  console.lines = options.command == Command::kPlain;
  console.describe = ScreenSentence;
  return RunOnHost(options, StartWindowsConsole(console));
}
#else
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY;
using ReadCount = ssize_t;

bool DumbTerminalHere() { return DumbTerminal(); }

// A terminal whose terminfo entry gives fewer than 8 colours (vt100, vt220,
// xterm-mono) shows none; one with no entry is taken to have them.
bool MonochromeTerminal() {
  const int colors = TerminfoColors();
  return colors != kNoTerminfo && colors < 8;
}

int RunScreen(const Options& options, GlyphMode glyphs) {
  TerminalOptions terminal;
  const bool lines = options.command == Command::kPlain || DumbTerminalHere();
  terminal.view = lines ? TerminalView::kLines : TerminalView::kScreen;
  terminal.describe = ScreenSentence;
  const bool automatic = options.color == ColorChoice::kAuto;
  const bool monochrome = options.color == ColorChoice::kNever ||
                          (automatic && (NoColorRequested() || (!lines && MonochromeTerminal())));
  terminal.colorMode = monochrome ? ColorMode::kMonochrome : TerminalColorMode();
  terminal.glyphMode = glyphs;
  terminal.escWait = EscapeDelay(terminal.escWait);
  return RunOnHost(options, StartTerminal(0, 1, terminal));
}
#endif

// NO_COLOR turns colour off; CLICOLOR_FORCE forces it on where output is not
// a terminal; --color decides over both.
bool UseColor(ColorChoice choice, bool toTerminal) {
  if (choice != ColorChoice::kAuto) return choice == ColorChoice::kAlways;
  if (NoColorRequested()) return false;
  if (ColorForced()) return true;
  return toTerminal && !DumbTerminalHere() && !MonochromeTerminal();
}

// All of `data` to `fd`, resumed after a signal or a short write.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    const auto n = write(fd, data.data(), static_cast<unsigned>(data.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A file of readings opened: by its UTF-8 name as wide characters on
// Windows, whose narrow names are in the ANSI code page.
int OpenForReading(const std::string& name) {
#ifdef _WIN32
  const std::u16string wide = Utf16FromUtf8(name);
  return _wopen(reinterpret_cast<const wchar_t*>(wide.c_str()), kReadFlags);
#else
  return open(name.c_str(), kReadFlags);
#endif
}

// The batch filter over the files named, or standard input for none or
// "-". The answers go out after every read, so that a slow producer's
// lines are answered as they come; a read takes what is there (read(2), not
// stdio's buffer, which would wait for a whole buffer).
int RunBatch(const Options& options, const AnswerStyle& style) {
  BatchRun run;
  StartBatch(run, options, style);
  std::vector<std::string> files = options.files;
  if (files.empty()) files.emplace_back("-");
  static char buffer[1 << 16];
  constexpr ReadCount kSlice = 1 << 14;
  int writeError = 0;  // errno of a failed write: it ends the run
  const auto flush = [&run, &writeError]() {
    (void)WriteAll(2, run.err);
    run.err.clear();
    if (writeError == 0 && !WriteAll(1, BatchOutput(run))) writeError = errno != 0 ? errno : EIO;
    ClearBatchOutput(run);
    return writeError == 0;
  };
  for (const std::string& name : files) {
    const bool stdinFile = name == "-";
    const int fd = stdinFile ? 0 : OpenForReading(name);
    if (fd < 0) {
      BatchFileError(run, name, std::strerror(errno));
      continue;
    }
    StartBatchFile(run, name);
    for (;;) {
      const ReadCount n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        // The lines read so far stand; the rest of the file is unread.
        EndBatchFile(run);
        BatchFileError(run, name, std::strerror(errno));
        break;
      }
      if (n == 0) {
        EndBatchFile(run);
        break;
      }
      // Fed in slices, so that the answers waiting to be written stay a
      // few hundred kilobytes whatever the lines are like.
      bool written = true;
      for (ReadCount at = 0; at < n && written; at += kSlice) {
        const ReadCount slice = n - at < kSlice ? n - at : kSlice;
        BatchFeed(run, std::string_view(buffer + at, static_cast<std::size_t>(slice)));
        written = flush();
      }
      if (!written) break;
    }
    if (!stdinFile) close(fd);
    if (!flush()) {
      (void)std::fprintf(stderr, "%s: write error: %s\n", kProgramName, std::strerror(writeError));
      return 1;
    }
  }
  return run.badLines > 0 ? 1 : 0;
}

}  // namespace

int Main(int argc, char** argv) {
#ifdef _WIN32
  // The console speaks UTF-8 from here on, as do files and pipes.
  const GlyphMode glyphs = GlyphMode::kUtf8;
  // cmd's convention: /? asks for the help.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "/?") == 0) argv[i] = const_cast<char*>("--help");  // NOLINT
  }
#else
  const GlyphMode glyphs = LocaleGlyphMode();
#endif
  const Options options = ParseOptions(argc, argv, glyphs);
  if (options.command == Command::kFullScreen || options.command == Command::kPlain) {
    return RunScreen(options, glyphs);
  }
  AnswerStyle style;
  style.glyphs = glyphs;
#ifdef _WIN32
  const CommandLineConsole console = PrepareCommandLineConsole();
  style.color = UseColor(options.color, console.colors);
  style.windows = true;
  style.licenseFile = ProgramFolder() + "LICENSE.txt";
#else
  style.color = UseColor(options.color, isatty(1) != 0);
#endif
  if (options.command == Command::kBatch) return RunBatch(options, style);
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

#ifdef _WIN32
// Windows gives the arguments as UTF-16; the program reads them as UTF-8.
int wmain(int argc, wchar_t** wargv) {
  std::vector<std::string> args;
  args.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) args.push_back(Utf8FromWide(wargv[i]));
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  return Main(argc, argv.data());
}
#else
int main(int argc, char** argv) { return Main(argc, argv); }
#endif
