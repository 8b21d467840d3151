// The one guard over the terminal, and the signals that reach it: every
// change made to the terminal is recorded with what undoes it, and
// RestoreTerminal undoes them newest first, exactly once, from any way out
// (an end, a terminating signal, a crash, an uncaught exception). The undo
// bytes are composed when the changes are made, so that a signal handler
// only has to write them. The handlers set flags and wake the key wait.
#pragma once

#include <termios.h>

#include <atomic>
#include <csignal>
#include <cstddef>

namespace glacialis {

// Room for the undo bytes of every change the views make.
inline constexpr std::size_t kUndoCapacity = 64;

struct Guard {
  int out = -1;    // where the undo bytes go
  int ttyFd = -1;  // the terminal whose settings were changed
  termios saved{};
  int wake = -1;                  // the self-pipe's writing end
  bool settingsChanged = false;   // termios: the first change, undone last
  char undo[kUndoCapacity] = {};  // control sequences, newest change first
  std::size_t undoLength = 0;
  std::atomic<bool> restored{false};
};
// There is one per process: the signal handlers reach it without an
// argument.
extern Guard gGuard;

// What the handlers have seen, for the key wait to act on.
extern volatile std::sig_atomic_t gTerminateSignal;  // the signal, or 0
extern volatile std::sig_atomic_t gSuspend;
extern volatile std::sig_atomic_t gContinued;
extern volatile std::sig_atomic_t gResized;
// The way out's time is up (LimitTheWayOut): writes give up.
extern volatile std::sig_atomic_t gTimeUp;

// Each change is recorded once (a resume applies them again without
// recording), so the buffer holds exactly their undo bytes. Pre: they fit.
void RecordUndo(const char* undo);
// Async-signal-safe: write(2) and tcsetattr(3) only. Runs once (again only
// after a resume has made the changes anew, and cleared gGuard.restored).
void RestoreTerminal();
// The handlers: the terminating signals, suspend and continue, a resize,
// SIGPIPE ignored, the crashes, and std::terminate. False if one could not
// be installed.
bool InstallHandlers();
// The suspend handler again, after a stop that took the default one.
bool HandleSuspend();
// The way out bounded in time, for a terminal that has stopped reading
// (flow-controlled, a hung ssh): after `ms` milliseconds gTimeUp is set,
// and every 100 ms after that SIGALRM interrupts a write blocked on it.
// OpenTheWayOut() takes the limit away again.
void LimitTheWayOut(int ms);
void OpenTheWayOut();

}  // namespace glacialis
