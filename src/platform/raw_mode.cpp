// Raw mode as termios(3) describes it, flag by flag.
#include "platform/raw_mode.h"

namespace glacialis {

// Every byte at once, unechoed, no line editing, no key acting by itself:
// ICANON and ECHO off; ISIG off (Ctrl+C, Ctrl+Z, Ctrl+\ are keys); IEXTEN
// off (Ctrl+V, Ctrl+O); IXON off (Ctrl+S, Ctrl+Q); ICRNL off (Enter is 13);
// OPOST off (a line feed only moves down). Applied with TCSANOW, which
// keeps the keys already typed.
bool EnterRawMode(int ttyFd, const termios& saved) {
  if (ttyFd < 0) return false;
  termios raw = saved;
  raw.c_iflag &= ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return tcsetattr(ttyFd, TCSANOW, &raw) == 0;
}

}  // namespace glacialis
