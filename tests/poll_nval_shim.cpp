// Loaded with LD_PRELOAD: poll(2) as macOS has it, which "does not support
// devices" and answers POLLNVAL at once for a terminal. Every other
// descriptor is polled by the C library's own poll.
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

extern "C" int poll(struct pollfd* fds, nfds_t count, int timeout) {
  int refused = 0;
  for (nfds_t i = 0; i < count; ++i) {
    fds[i].revents = 0;
    if (fds[i].fd >= 0 && isatty(fds[i].fd) != 0) {
      fds[i].revents = POLLNVAL;
      ++refused;
    }
  }
  if (refused > 0) return refused;
  using Poll = int (*)(struct pollfd*, nfds_t, int);
  static const auto real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
  return real(fds, count, timeout);
}
