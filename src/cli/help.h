// The help and the version, as the command line prints them.
#pragma once

#include <string>

#include "reading/sentence.h"

namespace glacialis {

// --help: the usage, the options, the keys, the environment and the exit
// statuses; Windows' own where `windows` (no TERM, terminfo, ESCDELAY or
// locale there, and /? beside --help).
std::string UsageText(const AnswerStyle& style);
// --version: the version, the copyright and where the licence is.
std::string VersionText(const AnswerStyle& style);

}  // namespace glacialis
