// The part of the system seam both sides share: the whole write, and the
// words for an error.
#include <cerrno>
#include <cstring>

#include "system/system.h"
#include "system/system_side.h"
#include "words/mark.h"
#include "words/said.h"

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

namespace {

struct ErrorWords {
  int error;
  std::string_view english;
};

// The errors reading and writing files and streams meet, in the GNU C
// library's words (POSIX names the values, not their text: other C
// libraries word some of them otherwise).
constexpr ErrorWords kErrorWords[] = {
    {ENOENT, N_("No such file or directory")},
    {EACCES, N_("Permission denied")},
    {EPERM, N_("Operation not permitted")},
    {EISDIR, N_("Is a directory")},
    {ENOTDIR, N_("Not a directory")},
    {ENAMETOOLONG, N_("File name too long")},
    {ELOOP, N_("Too many levels of symbolic links")},
    {EIO, N_("Input/output error")},
    {ENOMEM, N_("Cannot allocate memory")},
    {ENOSPC, N_("No space left on device")},
    {EPIPE, N_("Broken pipe")},
    {EROFS, N_("Read-only file system")},
    {EMFILE, N_("Too many open files")},
    {ENFILE, N_("Too many open files in system")},
    {EFBIG, N_("File too large")},
    {ENXIO, N_("No such device or address")},
    {EBADF, N_("Bad file descriptor")},
    {EINVAL, N_("Invalid argument")},
};

}  // namespace

void SayWriteError(int error, Language language, GlyphMode glyphs) {
  int ignored = 0;
  (void)WriteAll(kStandardError,
                 std::string(kProgramName) + ": " +
                     SaidWith(language, glyphs, "write error: %1",
                              {Said(language, glyphs, ErrnoText(error))}) +
                     "\n",
                 ignored);
}

std::string ErrnoText(int error) {
  for (const ErrorWords& w : kErrorWords) {
    if (w.error == error) return std::string(w.english);
  }
  return std::strerror(error);
}

}  // namespace glacialis
