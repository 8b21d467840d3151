// A Windows command line cut into its words as the C runtime cuts it for
// main's argv (Microsoft's "Parsing C command-line arguments"), with what
// the words alone cannot say: whether a wildcard in one stood outside
// quotes. Neither cmd nor PowerShell expands `*.csv`; a Windows program
// expands the wildcards it was given unquoted, and leaves "*.csv" as it is.
// Pure code: the line as UTF-8, whose bytes below 128 are the rules' own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace glacialis {

struct CommandWord {
  std::string text;
  bool wildcard = false;  // a '*' or '?' outside quotes
};

// The program's name first: up to the next blank, or between the quotes
// that open the line (no backslash escapes in it). Then words between
// blanks (spaces and tabs); quotes group, 2n backslashes before a quote
// are n and the quote groups, 2n+1 are n and a quote, "" inside quotes is
// a quote; other backslashes are themselves.
std::vector<CommandWord> SplitCommandLine(std::string_view line);

}  // namespace glacialis
