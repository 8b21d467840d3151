// The system seam on Windows: the C runtime's descriptors over the
// system's handles, files named in UTF-16.
// clang-format off
#include <windows.h>
#include <fcntl.h>
#include <io.h>
// clang-format on

#include <cerrno>
#include <string>

#include "system/system.h"
#include "system/system_side.h"

namespace glacialis {

namespace {

std::wstring Wide(const std::string& utf8) {
  const int n =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
  if (n > 0) {
    (void)MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                              n);
  }
  return wide;
}

}  // namespace

int OpenForReading(const std::string& name, int& error) {
  const int fd = _wopen(Wide(name).c_str(), O_RDONLY | O_BINARY);
  error = fd < 0 ? errno : 0;
  return fd;
}

void CloseFile(int fd) { (void)_close(fd); }

long ReadSome(int fd, char* buffer, std::size_t size, int& error) {
  const unsigned chunk = size > (1U << 30) ? (1U << 30) : static_cast<unsigned>(size);
  for (;;) {
    const int n = _read(fd, buffer, chunk);
    if (n >= 0) return n;
    if (errno != EINTR) {
      error = errno;
      return -1;
    }
  }
}

WriteStep WriteSome(int fd, std::string_view data) {
  WriteStep step;
  const unsigned chunk = data.size() > (1U << 30) ? (1U << 30) : static_cast<unsigned>(data.size());
  const int n = _write(fd, data.data(), chunk);
  if (n > 0) {
    step.taken = static_cast<std::size_t>(n);
  } else if (n < 0 && errno == EINTR) {
    step.again = true;
  } else {
    step.error = n < 0 ? errno : 0;
  }
  return step;
}

// The C runtime's descriptors block: a write is never refused for now.
void WaitUntilWritable(int) {}

}  // namespace glacialis
