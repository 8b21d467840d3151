// Loaded with LD_PRELOAD: a signal delivered at the one moment a test could
// never hit by timing, each armed by a file the test creates and taken (the
// file removed) when it fires:
//   GLACIALIS_CONT_BEFORE_WAIT=FILE  SIGCONT raised inside the next wait
//       without a time limit, just before poll(2) begins it: after the key
//       loop looked for signals, so only the self-pipe can end that wait.
//   GLACIALIS_STOP_AFTER_BYTE=FILE   SIGSTOP raised after a one-byte read of
//       a terminal with more bytes behind it: the process stops with bytes
//       counted as waiting, which the test can then take away.
#include <dlfcn.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace {

// True once, when the file named by `variable` exists: it is removed.
bool Armed(const char* variable) {
  const char* file = std::getenv(variable);
  return file != nullptr && unlink(file) == 0;
}

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int poll(struct pollfd* fds, nfds_t count, int timeout) {
  using Poll = int (*)(struct pollfd*, nfds_t, int);
  static const auto real = Real<Poll>("poll");
  if (timeout < 0 && Armed("GLACIALIS_CONT_BEFORE_WAIT")) (void)raise(SIGCONT);
  return real(fds, count, timeout);
}

extern "C" ssize_t read(int fd, void* buffer, size_t size) {
  using Read = ssize_t (*)(int, void*, size_t);
  static const auto real = Real<Read>("read");
  const ssize_t n = real(fd, buffer, size);
  int behind = 0;
  if (n == 1 && size == 1 && isatty(fd) != 0 && ioctl(fd, FIONREAD, &behind) == 0 && behind > 0 &&
      Armed("GLACIALIS_STOP_AFTER_BYTE")) {
    (void)raise(SIGSTOP);
  }
  return n;
}
