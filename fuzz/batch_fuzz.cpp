// libFuzzer target for the batch filter's input, from the file loop down:
// the first bytes choose the options and how the file comes (plain, or
// gzip-compressed here first, in pieces of some size); the rest is the
// file. The same file fed whole and in pieces of one size or another gives
// the same output and the same messages; no crash or sanitizer report;
// every message a line of printable text; JSON Lines output valid UTF-8.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "batch/files.h"
#include "console/cp437.h"

using namespace glacialis;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The bytes gzip-compressed (a gzip wrapper around deflate, as gzip
// writes them).
std::string Gzipped(std::string_view text) {
  z_stream z{};
  if (deflateInit2(&z, 1, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return {};
  std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 32, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  z.avail_in = static_cast<uInt>(text.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  (void)deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  (void)deflateEnd(&z);
  return out;
}

// A file in memory, given in pieces of `piece` bytes at most.
struct Pieces {
  std::string_view bytes;
  std::size_t piece;
};
long ReadPiece(void* context, char* buffer, std::size_t size, std::string& /*reason*/) {
  auto& p = *static_cast<Pieces*>(context);
  const std::size_t n = std::min({p.piece, size, p.bytes.size()});
  std::memcpy(buffer, p.bytes.data(), n);
  p.bytes.remove_prefix(n);
  return static_cast<long>(n);
}

struct Said {
  std::string out;
  std::string messages;
};

// The file's answers and messages, in the order the run gives them.
Said Run(const BatchOptions& options, std::string_view file, std::size_t piece) {
  BatchRun run;
  StartBatch(run, options, AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false});
  Said said;
  const auto flush = [&run, &said]() {
    DrainBatch(
        run,
        [&said](std::string_view bytes) {
          said.out.append(bytes);
          return true;
        },
        [&said](std::string_view message) {
          said.out.append("!");  // where the message stands among the answers
          said.messages.append(message);
        });
    ClearBatchOutput(run);
    return true;
  };
  Pieces pieces{file, piece};
  (void)BatchFile(run, "fuzz.csv", ByteSource{ReadPiece, &pieces}, flush);
  flush();
  return said;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::uint8_t flags = data[0];
  const std::size_t piece = 1 + data[1] % 97;
  std::string file(reinterpret_cast<const char*>(data) + 2, size - 2);
  BatchOptions o;
  o.format = static_cast<AnswerFormat>(flags % 3);
  o.index = (flags & 4) != 0 ? ChillIndex::k2001 : ChillIndex::kSiplePassel;
  o.tempUnit = (flags & 8) != 0 ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  o.speed = (flags & 16) != 0 ? SpeedUnit::kKnots : SpeedUnit::kMph;
  o.noHeader = (flags & 32) != 0;
  if (o.noHeader) {
    o.temperatureColumn = "1";
    o.windColumn = "2";
  }
  if ((flags & 64) != 0) file = Gzipped(file);
  const Said whole = Run(o, file, 1 << 16);
  const Said cut = Run(o, file, piece);
  Check(whole.out == cut.out && whole.messages == cut.messages);
  // Messages: lines of text, each "glacialis: ...".
  for (std::size_t at = 0; at < whole.messages.size();) {
    const std::size_t end = whole.messages.find('\n', at);
    Check(end != std::string::npos);
    Check(whole.messages.compare(at, 11, "glacialis: ") == 0);
    for (std::size_t k = at; k < end; ++k) {
      const auto u = static_cast<unsigned char>(whole.messages[k]);
      Check(u >= 0x20 && u != 0x7F);
    }
    at = end + 1;
  }
  if (o.format == AnswerFormat::kJson) Check(ValidUtf8(whole.out));
  return 0;
}
