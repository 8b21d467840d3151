// The wait for a descriptor, with a second one (the self-pipe a signal
// writes to) that ends it early: poll(2), and select(2) where poll refuses
// terminals, as macOS's does.
#pragma once

#include <cstdint>

namespace glacialis {

enum class Ready : std::uint8_t { kTimedOut, kReady, kInterrupted, kFailed };

// Waits until `fd` can be read (or written, `forWriting`) or `wakeFd` has a
// byte, for at most `timeoutMs`; below zero without a limit, and then only a
// byte or a signal ends the wait. `fdReady` and `woken` say which came.
// `wakeFd` below zero: none.
Ready WaitFor(int fd, bool forWriting, int wakeFd, int timeoutMs, bool& fdReady, bool& woken);

}  // namespace glacialis
