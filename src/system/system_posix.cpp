// The system seam on POSIX: open(2), read(2), write(2) and poll(2), as
// Linux, macOS and the BSDs have them alike.
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "system/system.h"
#include "system/system_side.h"

namespace glacialis {

void* LoadLibraryNamed(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    if (void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL)) return library;
  }
  return nullptr;
}

void* LibraryFunction(void* library, const char* name) { return dlsym(library, name); }

// F_DUPFD_CLOEXEC gives the lowest free number from 3 (POSIX.1-2008).
int AboveStandard(int fd) {
  if (fd < 0 || fd > kStandardError) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, kStandardError + 1);
  const int error = errno;
  (void)close(fd);
  errno = error;
  return moved;
}

int OpenForReading(const std::string& name, int& error) {
  const int fd = AboveStandard(open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  error = fd < 0 ? errno : 0;
  return fd;
}

void CloseFile(int fd) { (void)close(fd); }

long ReadSome(int fd, char* buffer, std::size_t size, int& error) {
  for (;;) {
    const ssize_t n = read(fd, buffer, size);
    if (n >= 0) return static_cast<long>(n);
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

WriteStep WriteSome(int fd, std::string_view data) {
  WriteStep step;
  const ssize_t n = write(fd, data.data(), data.size());
  if (n > 0) {
    step.taken = static_cast<std::size_t>(n);
  } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
    step.full = true;
  } else if (n < 0 && errno == EINTR) {
    step.again = true;
  } else {
    step.error = n < 0 ? errno : 0;
  }
  return step;
}

// A full non-blocking descriptor: until it takes bytes again, or a second
// passes (a signal may want looking at meanwhile).
void WaitUntilWritable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  (void)poll(&p, 1, 1000);
}

bool IsTerminal(int fd) { return isatty(fd) != 0; }

bool IsOpen(int fd) { return fcntl(fd, F_GETFD) >= 0; }

int PipeAboveStandard(int fds[2]) {
  int made[2] = {-1, -1};
  if (pipe(made) != 0) return -1;  // pipe2(O_CLOEXEC) is not in macOS
  for (int k = 0; k < 2; ++k) {
    fds[k] = made[k] > kStandardError ? made[k] : AboveStandard(made[k]);
    if (fds[k] < 0 || fcntl(fds[k], F_SETFD, FD_CLOEXEC) != 0) return -1;
  }
  return 0;
}

// POSIX systems say the language in the environment only.
std::string_view SystemLanguageName() { return {}; }

}  // namespace glacialis
