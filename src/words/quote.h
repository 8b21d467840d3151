// Text from outside (an argument, a line of a file, a file's name) quoted
// for a message, as coreutils quotes it (quotearg's shell-escape styles):
// between single quotes, with every byte a terminal could act on written as
// $'\033' outside them, so a message can never send a control sequence and
// can be pasted back into a shell.
#pragma once

#include <string>
#include <string_view>

#include "console/cp437.h"

namespace glacialis {

enum class QuoteWhen : std::uint8_t {
  kAlways,  // 'thirty': an operand in an error message
  kNeeded,  // bare when nothing in it needs quoting: a file's name
  // A file's name on Windows: bare, or between double quotes where it holds
  // a blank or a character cmd or PowerShell act on, as both take a path
  // back ("C:\My readings\a.csv"); a byte that is no printable character
  // (no Windows name holds one, nor a double quote) shown as kWindowsWord
  // shows it, between double quotes.
  kWindowsName,
  // A word for a reader on Windows, where bash's $'\377' means nothing to
  // cmd's or PowerShell's users: between single quotes ('' for one, as
  // PowerShell writes it), each byte that is no printable character as two
  // hex digits between angle brackets: 'a<FF>b'.
  kWindowsWord,
};

// `glyphs` is the locale's character set: in UTF-8 a printable multibyte
// character stands as it is; in the others every byte above 127 is escaped
// (a Latin-1 terminal would take 0x9B as a control sequence's start).
std::string Quote(std::string_view text, GlyphMode glyphs, QuoteWhen when = QuoteWhen::kAlways);

}  // namespace glacialis
