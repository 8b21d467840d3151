// libFuzzer target for the whole command-line path: any argument list
// (the input split at NUL bytes, the part after a second NUL in a row fed
// as a file of readings to --batch) is parsed and answered in process. No
// crash or sanitizer report, every status 0, 1 or 2, every message lines
// of printable text that end in a newline, and no escape byte in any
// message or answer (colour is not asked for).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"
#include "cli/command_line.h"
#include "reading/sentence.h"

using namespace glacialis;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Lines that end in a newline, with no control byte in them.
void CheckMessages(std::string_view err) {
  if (err.empty()) return;
  Check(err.back() == '\n');
  for (char c : err) {
    const auto u = static_cast<unsigned char>(c);
    Check(c == '\n' || (u >= 0x20 && u != 0x7F));
  }
}

void CheckNoEscape(std::string_view text) { Check(text.find('\x1b') == std::string_view::npos); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t fileAt = input.find(std::string_view("\0\0", 2));
  const std::string_view argText = input.substr(0, fileAt);
  const std::string_view file =
      fileAt == std::string_view::npos ? std::string_view() : input.substr(fileAt + 2);
  std::vector<std::string> args = {"glacialis"};
  std::size_t start = 0;
  while (start <= argText.size() && args.size() < 16) {
    const std::size_t end = argText.find('\0', start);
    args.emplace_back(argText.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  std::vector<const char*> argv;
  for (const std::string& a : args) argv.push_back(a.c_str());
  for (const GlyphMode glyphs : {GlyphMode::kUtf8, GlyphMode::kAscii}) {
    const Options o = ParseOptions(static_cast<int>(argv.size()), argv.data(), glyphs);
    const AnswerStyle style{glyphs, false};
    if (o.command == Command::kBatch) {
      BatchRun run;
      StartBatch(run, BatchOptionsOf(o), style);
      StartBatchFile(run, o.files.empty() ? "-" : o.files[0]);
      BatchFeed(run, file);
      EndBatchFile(run);
      CheckMessages(run.out.messages);
      // CSV carries the input's other columns as they are, as any filter
      // of records does; nothing else echoes a byte of the input.
      if (o.format != AnswerFormat::kCsv) CheckNoEscape(BatchOutput(run));
      CheckNoEscape(run.out.messages);
      continue;
    }
    if (o.command == Command::kFullScreen || o.command == Command::kPlain) continue;
    const Answer a = RunAnswer(o, style);
    Check(a.status == 0 || a.status == 1 || a.status == 2);
    Check((a.status == 0) == a.err.empty());
    CheckMessages(a.err);
    CheckNoEscape(a.out);
    CheckNoEscape(a.err);
    if (o.command == Command::kUsageError || (o.command == Command::kOneShot && a.status == 2)) {
      // The reason, then the pointer to --help: two lines.
      Check(a.err.find('\n') + 1 == a.err.rfind("Try 'glacialis --help'.\n"));
    }
  }
  return 0;
}
