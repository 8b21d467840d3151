// The batch filter's input stage: the files named (or standard input),
// each read as it comes through the system seam, gzip-compressed or not,
// and fed to the run; the answers written after every read, so that a slow
// producer's lines are answered as they come.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch.h"

namespace glacialis {

// Where a file's bytes come from: `read` gives the next of them into
// `buffer` (at most `size`), 0 at the end, or -1 with the reason said
// (in the reader's language). The system's files are one source; the
// tests and the fuzzer give theirs from memory.
struct ByteSource {
  long (*read)(void* context, char* buffer, std::size_t size, std::string& reason);
  void* context;
};

// What became of a file: all of it read, or a failure to read it (said),
// or output that could not be written (the run ends there).
enum class FileOutcome : std::uint8_t { kRead, kFailed, kUnwritten };

// One file, from its source: its lines answered, `flush` called whenever
// output is waiting (false from it: the output cannot be written).
FileOutcome BatchFile(BatchRun& run, std::string_view name, const ByteSource& source,
                      const std::function<bool()>& flush);

// The batch filter over `files` (none: standard input; "-" is standard
// input too): the answers on standard output, the messages on standard
// error; the exit status.
int RunBatch(const BatchOptions& options, const AnswerStyle& style,
             const std::vector<std::string>& files);

}  // namespace glacialis
