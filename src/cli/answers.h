// The command line's answers as text: the usage, the version, one reading
// as a line or as JSON, and the chart. Pure: the caller writes them out.
#pragma once

#include <string>

#include "cli/options.h"
#include "console/cp437.h"

namespace glacialis {

struct AnswerStyle {
  GlyphMode glyphs = GlyphMode::kUtf8;  // how the degree sign is written
  bool color = false;                   // SGR colours for results at or below freezing
};

struct Answer {
  std::string out;  // for standard output
  std::string err;  // for standard error
  int status = 0;
};

// For kHelp, kVersion, kOneShot, kChart and kUsageError.
Answer RunAnswer(const Options& options, const AnswerStyle& style);

}  // namespace glacialis
