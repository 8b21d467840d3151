// The one capability read from terminfo, in a file of its own: <term.h>
// defines macros named after every capability (columns, lines, bell...).
#include "platform/environment.h"

#if defined(GLACIALIS_HAVE_TERMINFO)
#include <curses.h>
#include <term.h>
#endif

namespace glacialis {

int TerminfoColors(int fd) {
#if defined(GLACIALIS_HAVE_TERMINFO)
  int error = 0;
  // TERM from the environment; `error` keeps setupterm from printing.
  if (setupterm(nullptr, fd, &error) != OK) return kNoTerminfo;
  char name[] = "colors";
  const int colors = tigetnum(name);
  del_curterm(cur_term);
  return colors >= -1 ? colors : kNoTerminfo;
#else
  (void)fd;
  return kNoTerminfo;
#endif
}

}  // namespace glacialis
