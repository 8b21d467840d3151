#include "platform/key_wait.h"

#include <poll.h>
#include <sys/select.h>

#include <cerrno>

namespace glacialis {

namespace {

// The waits: poll(2), and select(2) from the first time poll answers
// POLLNVAL. On macOS poll "does not support devices" (its manual's BUGS
// section) and answers POLLNVAL at once for a terminal, so a poll loop there
// would spin and never see a key; select waits on terminals, pipes and files
// on every Unix. poll stays first where it works: it costs a seventh of
// select's instructions in glibc, and the key wait is on every key's path.
// The program's descriptors are its first few, far below FD_SETSIZE
// (checked at start).
bool gPollRefused = false;

// select's half of WaitFor, below.
Ready SelectFor(int fd, bool forWriting, int wakeFd, int timeoutMs, bool& fdReady, bool& woken) {
  fd_set fds;
  FD_ZERO(&fds);
  FD_SET(fd, &fds);
  if (wakeFd >= 0) FD_SET(wakeFd, &fds);
  timeval limit{};
  limit.tv_sec = timeoutMs / 1000;
  limit.tv_usec = static_cast<decltype(limit.tv_usec)>((timeoutMs % 1000) * 1000);
  const int highest = wakeFd > fd ? wakeFd : fd;
  const int n = select(highest + 1, forWriting ? nullptr : &fds, forWriting ? &fds : nullptr,
                       nullptr, timeoutMs < 0 ? nullptr : &limit);
  if (n < 0) return errno == EINTR ? Ready::kInterrupted : Ready::kFailed;
  if (n == 0) return Ready::kTimedOut;
  // Writing waits for `fd` alone, so the one set serves both.
  fdReady = FD_ISSET(fd, &fds) != 0;
  woken = wakeFd >= 0 && FD_ISSET(wakeFd, &fds) != 0;
  return Ready::kReady;
}

}  // namespace

Ready WaitFor(int fd, bool forWriting, int wakeFd, int timeoutMs, bool& fdReady, bool& woken) {
  fdReady = false;
  woken = false;
  if (gPollRefused) return SelectFor(fd, forWriting, wakeFd, timeoutMs, fdReady, woken);
  pollfd fds[2] = {{fd, static_cast<short>(forWriting ? POLLOUT : POLLIN), 0}, {wakeFd, POLLIN, 0}};
  const int n = poll(fds, wakeFd >= 0 ? 2 : 1, timeoutMs);
  if (n < 0) return errno == EINTR ? Ready::kInterrupted : Ready::kFailed;
  if (n == 0) return Ready::kTimedOut;
  if (((fds[0].revents | fds[1].revents) & POLLNVAL) != 0) {
    gPollRefused = true;  // as on macOS, for a terminal: select from now on
    return SelectFor(fd, forWriting, wakeFd, timeoutMs, fdReady, woken);
  }
  fdReady = fds[0].revents != 0;
  woken = wakeFd >= 0 && (fds[1].revents & POLLIN) != 0;
  return Ready::kReady;
}

}  // namespace glacialis
