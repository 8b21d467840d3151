// What the environment says about the reader and the terminal: the
// locale's character set and the colour conventions, on every system. The
// program's start reads them once and hands the answers to the hosts and
// the command line; the terminfo reader (platform/terminfo) is the one
// other reader of the environment.
#pragma once

#include <chrono>

#include "console/colors.h"
#include "console/cp437.h"
#include "words/words.h"

namespace glacialis {

// The character set of the locale (LC_ALL, LC_CTYPE, LANG), without loading
// the locale.
GlyphMode LocaleGlyphMode();

// The language of the messages, as gettext chooses it (LANGUAGE, then
// LC_ALL, LC_MESSAGES, LANG; C and POSIX are English); on Windows, where
// none of them is set, the user's interface language.
Language MessagesLanguage();

// NO_COLOR (no-color.org): set and not empty, no colour.
bool NoColorRequested();
// CLICOLOR_FORCE (bixense.com/clicolors): set, not empty and not "0", colour
// even where the output is not a terminal.
bool ColorForced();
// TERM=dumb: a terminal that can do nothing but print lines.
bool DumbTerminal();
// The colours the terminal can show: the exact palette where COLORTERM says
// truecolor or 24bit, else the 16 ANSI colours.
ColorMode TerminalColorMode();
// ESCDELAY (ncurses' convention): how long a lone Esc waits for the rest of
// a sequence, in milliseconds, 1 to 10000; `otherwise` where it is unset or
// not such a number.
std::chrono::milliseconds EscapeDelay(std::chrono::milliseconds otherwise);

}  // namespace glacialis
