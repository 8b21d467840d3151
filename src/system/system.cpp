// The part of the system seam both sides share: the whole write, and the
// system's words for an error (the C library's on both).
#include <cerrno>
#include <cstring>

#include "system/system.h"
#include "system/system_side.h"

namespace glacialis {

bool WriteAll(int fd, std::string_view data, int& error, const WriteWaits& waits) {
  while (!data.empty()) {
    const WriteStep step = WriteSome(fd, data);
    if (step.taken > 0) {
      data.remove_prefix(step.taken);
    } else if (step.full) {
      (waits.wait != nullptr ? waits.wait : WaitUntilWritable)(fd);
    } else if (!step.again) {
      error = step.error != 0 ? step.error : EIO;
      return false;
    }
    if (!data.empty() && waits.abandon != nullptr && waits.abandon()) return true;
  }
  return true;
}

std::string ErrorText(int error) { return std::strerror(error); }

}  // namespace glacialis
