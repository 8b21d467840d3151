#include "batch/files.h"

#include <cerrno>

#include "batch/charset.h"
#include "batch/gzip.h"
#include "system/system.h"
#include "words/said.h"

namespace glacialis {

namespace {

// The words for an errno value in the reader's language.
std::string SaidError(const AnswerStyle& style, int error) {
  return SaidTo(style, ErrnoText(error));
}

// A file of the system's, by its descriptor.
struct SystemFile {
  int fd;
  const AnswerStyle* style;
};
long ReadSystemFile(void* context, char* buffer, std::size_t size, std::string& reason) {
  const auto& file = *static_cast<const SystemFile*>(context);
  int error = 0;
  const long n = ReadSome(file.fd, buffer, size, error);
  if (n < 0) reason = SaidError(*file.style, error);
  return n;
}

}  // namespace

FileOutcome BatchFile(BatchRun& run, std::string_view name, const ByteSource& source,
                      const std::function<bool()>& flush) {
  StartBatchFile(run, name);
  static char buffer[1 << 16];
  // Fed in slices, so that the answers waiting to be written stay a few
  // hundred kilobytes whatever the lines are like.
  constexpr std::size_t kSlice = 1 << 14;
  bool written = true;
  TextDecoding decoding;
  const auto lines = [&run, &flush, &written](std::string_view text) {
    for (std::size_t at = 0; at < text.size(); at += kSlice) {
      BatchFeed(run, text.substr(at, kSlice));
      if (!flush()) return written = false;
    }
    return true;
  };
  // The file's text, in its character set, once told.
  const auto feed = [&decoding, &lines](std::string_view bytes) {
    return lines(DecodeText(decoding, bytes));
  };
  const AnswerStyle& style = run.texts.style;
  // Plain text or gzip data, told by the first two bytes; where a read
  // gave only the first, it is held at the buffer's start for the next.
  enum class Kind { kUntold, kPlain, kGzip } kind = Kind::kUntold;
  std::size_t held = 0;
  Inflation inflation{.language = style.language, .glyphs = style.glyphs};
  std::string failure;  // why the rest of the file is not read
  for (;;) {
    const long n = source.read(source.context, buffer + held, sizeof buffer - held, failure);
    if (n <= 0 && held == 0) break;
    const std::string_view bytes(buffer, held + static_cast<std::size_t>(n > 0 ? n : 0));
    held = 0;
    if (kind == Kind::kUntold) {
      if (n > 0 && MayStartGzipped(bytes)) {
        held = bytes.size();
        continue;
      }
      kind = StartsGzipped(bytes) ? Kind::kGzip : Kind::kPlain;
      if (kind == Kind::kGzip && !StartInflation(inflation)) {
        failure = GzipReadable() ? SaidError(style, ENOMEM)
                                 : SaidTo(style,
                                          "gzip-compressed, and this build reads no gzip (zcat it "
                                          "into glacialis --batch)");
        break;
      }
    }
    if (kind == Kind::kPlain) {
      feed(bytes);
    } else {
      const std::string damage = Inflate(inflation, bytes, feed);
      if (!damage.empty()) failure = damage;
    }
    if (!written || !failure.empty() || n <= 0) break;
  }
  if (written && failure.empty() && kind == Kind::kGzip) failure = EndInflatedInput(inflation);
  EndInflation(inflation);
  if (written && failure.empty()) lines(EndText(decoding));
  if (!written) return FileOutcome::kUnwritten;
  // At an error the whole lines read so far stand; the rest is unread.
  EndBatchFile(run, failure.empty() ? FileEnd::kWhole : FileEnd::kCut);
  if (failure.empty()) return FileOutcome::kRead;
  BatchFileError(run, name, failure);
  return FileOutcome::kFailed;
}

int RunBatch(const BatchOptions& options, const AnswerStyle& style,
             const std::vector<std::string>& files) {
  BatchRun run;
  StartBatch(run, options, style);
  int writeError = 0;  // the error of a failed write: it ends the run
  // The answers and the messages in the order of their lines, so that a
  // terminal or a file that takes both shows each message in its place.
  const std::function<bool()> flush = [&run, &writeError]() {
    Drain(
        run.out,
        [&writeError](std::string_view bytes) {
          if (writeError == 0) (void)WriteAll(kStandardOutput, bytes, writeError);
          return writeError == 0;
        },
        [](std::string_view message) {
          int ignored = 0;
          (void)WriteAll(kStandardError, message, ignored);
        });
    ClearBatchOutput(run);
    return writeError == 0;
  };
  const std::vector<std::string> standardInput = {"-"};
  for (const std::string& name : files.empty() ? standardInput : files) {
    const bool isStandardInput = name == "-";
    int error = 0;
    const int fd = isStandardInput ? kStandardInput : OpenForReading(name, error);
    if (fd < 0) {
      // On Windows, where the shells pass wildcards on, a name with one
      // left is a pattern that matched no file (no file's name holds one).
      const bool pattern = style.windows && name.find_first_of("*?") != std::string::npos;
      BatchFileError(run, name,
                     pattern ? SaidTo(style, "no file matches") : SaidError(style, error));
      if (!flush()) break;
      continue;
    }
    SystemFile file{fd, &style};
    const FileOutcome outcome = BatchFile(run, name, ByteSource{ReadSystemFile, &file}, flush);
    if (!isStandardInput) CloseFile(fd);
    if (outcome == FileOutcome::kUnwritten || !flush()) break;
  }
  if (writeError != 0) {
    SayWriteError(writeError, style.language, style.glyphs);
    return 1;
  }
  return BatchStatus(run);
}

}  // namespace glacialis
