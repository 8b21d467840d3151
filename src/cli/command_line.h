// The command line's run: the answers, the chart and the help written out,
// and the batch filter's files read and its answers written, all through
// the system seam. The host's start (the full screen) is the entry point's.
#pragma once

#include <string>

#include "batch/batch.h"
#include "cli/options.h"
#include "reading/sentence.h"

namespace glacialis {

// What decides colour, as the system and the environment say it.
struct ColorFacts {
  bool noColor = false;     // NO_COLOR
  bool forced = false;      // CLICOLOR_FORCE
  bool toTerminal = false;  // the output is a terminal (or a console)
  bool dumb = false;        // TERM=dumb
  bool monochrome = false;  // the terminal's entry gives fewer than 8 colours
};
// --color decides over everything; then NO_COLOR turns colour off, and
// CLICOLOR_FORCE forces it on where output is not a terminal; otherwise a
// terminal that shows colours gets them.
bool ColorOn(ColorChoice choice, const ColorFacts& facts);

// What a command writes, not yet written.
struct Answer {
  std::string out;  // for standard output
  std::string err;  // for standard error
  int status = 0;
};

// The output of help, version, one answer, the chart or a usage error, as
// text, not yet written.
Answer RunAnswer(const Options& options, const AnswerStyle& style);
// The one-shot answer of a reading given as numbers rather than as text
// (shown as the shortest decimals that are those numbers), as a sentence
// or as JSON.
Answer NumbersAnswer(const Reading& reading, ChillIndex index, AnswerFormat format,
                     const AnswerStyle& style);

// The batch filter's settings, from the command line's.
BatchOptions BatchOptionsOf(const Options& options);

// Runs a command other than the screen's (help, version, one answer, the
// chart, --batch, a usage error): its output written, its messages on
// standard error; the exit status.
int RunCommandLine(const Options& options, const AnswerStyle& style);

}  // namespace glacialis
