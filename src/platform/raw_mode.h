// The terminal's raw mode, as termios(3) describes it, flag by flag.
#pragma once

#include <termios.h>

namespace glacialis {

// The settings `saved` made raw on `ttyFd`: every byte at once, unechoed,
// no key acting by itself. False where there is no terminal (ttyFd below
// zero) or it refused the change.
bool EnterRawMode(int ttyFd, const termios& saved);

}  // namespace glacialis
