// What each side of the system seam (system_posix.cpp, system_windows.cpp)
// gives the part both share (system.cpp): one write, and the wait for a
// descriptor that cannot take bytes now.
#pragma once

#include <cstddef>
#include <string_view>

namespace glacialis {

// One write of the system's: the bytes it took, or none with `full` (the
// descriptor cannot take bytes now: wait, then again), `again` (a signal
// came first: again at once) or `error` (a failure: its errno value).
struct WriteStep {
  std::size_t taken = 0;
  bool full = false;
  bool again = false;
  int error = 0;
};
WriteStep WriteSome(int fd, std::string_view data);
// The side's own wait until `fd` can take bytes (or a while has passed).
void WaitUntilWritable(int fd);
// The system's own language setting, where it has one outside the
// environment (Windows: the user's interface language, "fr" or "en"); empty
// elsewhere.
std::string_view SystemLanguageName();

}  // namespace glacialis
