#include "platform/signal_guard.h"

#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <initializer_list>

namespace glacialis {

Guard gGuard;
volatile std::sig_atomic_t gTerminateSignal = 0;
volatile std::sig_atomic_t gSuspend = 0;
volatile std::sig_atomic_t gContinued = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gTimeUp = 0;

void RecordUndo(const char* undo) {
  const std::size_t n = std::strlen(undo);
  std::memmove(gGuard.undo + n, gGuard.undo, gGuard.undoLength);
  std::memcpy(gGuard.undo, undo, n);
  gGuard.undoLength += n;
}

void RestoreTerminal() {
  if (gGuard.restored.exchange(true)) return;
  if (gGuard.undoLength > 0) {
    const ssize_t ignored = write(gGuard.out, gGuard.undo, gGuard.undoLength);
    (void)ignored;
  }
  if (gGuard.settingsChanged) tcsetattr(gGuard.ttyFd, TCSANOW, &gGuard.saved);
}

namespace {

void Wake() {
  const int saved = errno;
  const char byte = 0;
  const ssize_t ignored = write(gGuard.wake, &byte, 1);
  (void)ignored;
  errno = saved;
}

void OnTerminate(int sig) {
  gTerminateSignal = sig;
  Wake();
}
void OnSuspend(int) {
  gSuspend = 1;
  Wake();
}
void OnContinue(int) {
  gContinued = 1;
  Wake();
}
void OnResize(int) {
  gResized = 1;
  Wake();
}
void OnAlarm(int) { gTimeUp = 1; }
// A crash: put the terminal back as well as can be done from here, then die
// of the same signal.
void OnFatal(int sig) {
  RestoreTerminal();
  (void)signal(sig, SIG_DFL);
  (void)raise(sig);
}

void OnTerminateException() {
  RestoreTerminal();
  std::abort();
}

bool Handle(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;  // no SA_RESTART: a signal ends the key wait
  return sigaction(sig, &sa, nullptr) == 0;
}

}  // namespace

bool InstallHandlers() {
  bool ok = true;
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) ok = Handle(sig, OnTerminate, 0) && ok;
  ok = Handle(SIGTSTP, OnSuspend, 0) && ok;
  ok = Handle(SIGCONT, OnContinue, 0) && ok;
  ok = Handle(SIGWINCH, OnResize, 0) && ok;
  ok = Handle(SIGPIPE, SIG_IGN, 0) && ok;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGABRT, SIGILL})
    ok = Handle(sig, OnFatal, static_cast<int>(SA_RESETHAND | SA_NODEFER)) && ok;
  std::set_terminate(OnTerminateException);
  return ok;
}

bool HandleSuspend() { return Handle(SIGTSTP, OnSuspend, 0); }

void LimitTheWayOut(int ms) {
  gTimeUp = 0;
  (void)Handle(SIGALRM, OnAlarm, 0);
  itimerval limit{};
  limit.it_value.tv_sec = ms / 1000;
  limit.it_value.tv_usec = static_cast<suseconds_t>(ms % 1000) * 1000;
  limit.it_interval.tv_usec = 100000;
  (void)setitimer(ITIMER_REAL, &limit, nullptr);
}

void OpenTheWayOut() {
  const itimerval none{};
  (void)setitimer(ITIMER_REAL, &none, nullptr);
  (void)signal(SIGALRM, SIG_DFL);
  gTimeUp = 0;
}

}  // namespace glacialis
