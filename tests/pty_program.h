// The real program started in a real pseudo-terminal, its output read by a
// terminal emulator, its keys written as a terminal would send them.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vt_screen.h"

namespace glacialis {

struct PtyProgram {
  pid_t pid = -1;         // the child: the program, or the stand-in shell
  pid_t programPid = -1;  // the program itself
  int master = -1;
  int slave = -1;  // kept open here to read the terminal's settings
  VtScreen vt;
  std::string output;  // every byte the program wrote
  int writes = 0;      // read() calls that returned data (an upper bound on nothing)
  bool exited = false;
  int status = 0;    // as from waitpid
  termios before{};  // the terminal's settings before the start
};

struct PtyOptions {
  int rows = kScreenRows;
  int cols = kScreenCols;
  // The pty reports 0 rows and 0 columns (as a serial line may), while the
  // emulator is rows x cols.
  bool unsized = false;
  std::vector<std::string> env;   // NAME=value, on top of a clean environment; -NAME unsets
  std::string program;            // default: the built program
  std::vector<std::string> args;  // its arguments
  // Before the program: e.g. valgrind and its options; the program's path
  // then becomes one of the arguments.
  std::vector<std::string> wrapper;
  // Run the program as a shell runs a foreground job: in its own process
  // group under a parent that waits for it, so that stopping it (SIGTSTP)
  // works as in a real session. The child then mirrors its exit.
  bool jobControl = false;
  // And, as a shell does when its job stops, take the terminal back then:
  // the job, continued, is in the background.
  bool backgroundWhenStopped = false;
};

// Starts the program; false if it could not start.
bool StartProgram(PtyProgram& p, const PtyOptions& options = {});
void Send(PtyProgram& p, std::string_view bytes);
// Reads and feeds the emulator until `done` holds or `timeout` passes;
// returns whether it held. `done` is also checked after the program exits.
bool PumpUntil(PtyProgram& p, const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::milliseconds{10000});
// Reads for `quiet` and returns what arrived.
std::string PumpFor(PtyProgram& p, std::chrono::milliseconds quiet);
// Reads until nothing has come for `quiet` (or `limit` has passed); returns
// when the last byte arrived (or the start, if none did).
std::chrono::steady_clock::time_point PumpUntilQuiet(
    PtyProgram& p, std::chrono::milliseconds quiet,
    std::chrono::milliseconds limit = std::chrono::milliseconds{5000});
bool WaitExit(PtyProgram& p, std::chrono::milliseconds timeout = std::chrono::milliseconds{10000});
void StopProgram(PtyProgram& p);
void ResizePty(PtyProgram& p, int rows, int cols);

const char* ProgramPath();

// The program (with `arg`, or none for nullptr) on two pipes instead of a
// terminal: `toProgram` writes its standard input, `fromProgram` reads its
// standard output. Returns its pid, or -1.
pid_t StartPiped(const char* arg, int& toProgram, int& fromProgram);

// Text for a test's message: bytes outside printable ASCII as \xNN, so that
// a failure's report is plain text whatever the input was.
std::string Printable(std::string_view text);

}  // namespace glacialis
