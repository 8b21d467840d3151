// Gzip input through zlib, for the builds that have it (its calls bound as
// zlib_calls.h says).
#include "batch/gzip.h"
#include "batch/zlib_calls.h"
#include "words/said.h"

namespace glacialis {

namespace {

z_stream& StreamOf(Inflation& inflation) { return *static_cast<z_stream*>(inflation.stream); }

// zlib's own words for the fault, where it gives them, stay its own.
std::string Damaged(const Inflation& inflation, const z_stream& z) {
  if (z.msg == nullptr)
    return Said(inflation.language, inflation.glyphs, "the gzip data is damaged");
  return SaidWith(inflation.language, inflation.glyphs, "the gzip data is damaged (%1)", {z.msg});
}

}  // namespace

bool GzipReadable() { return Zlib() != nullptr; }

bool StartInflation(Inflation& inflation) {
  if (Zlib() == nullptr) return false;
  auto* z = new z_stream{};
  // 16 + the largest window: a gzip wrapper only (zlib's inflateInit2, with
  // the version and size its macro gives).
  if (Zlib()->init(z, 16 + MAX_WBITS, ZLIB_VERSION, static_cast<int>(sizeof(z_stream))) != Z_OK) {
    delete z;
    return false;
  }
  inflation.stream = z;
  inflation.inMember = false;
  return true;
}

void EndInflation(Inflation& inflation) {
  if (inflation.stream == nullptr) return;
  Zlib()->end(&StreamOf(inflation));
  delete &StreamOf(inflation);
  inflation.stream = nullptr;
}

std::string Inflate(Inflation& inflation, std::string_view in,
                    const std::function<bool(std::string_view)>& out) {
  z_stream& z = StreamOf(inflation);
  static unsigned char text[1 << 16];
  // zlib's next_in is not const before 1.2.9's ZLIB_CONST; it only reads.
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  // Until every byte given is taken and zlib holds no text back (a full
  // buffer may leave some inside it).
  do {
    if (!inflation.inMember) {
      // Zero bytes after a member pad the file: passed over. Anything else
      // there is read as the next member.
      while (z.avail_in > 0 && *z.next_in == 0) {
        ++z.next_in;
        --z.avail_in;
      }
      if (z.avail_in == 0) break;
      // A new member starts here: after the first, gzip's own rule for
      // what follows a member (another member, or it is not gzip data).
      if (Zlib()->reset(&z) != Z_OK) return Damaged(inflation, z);
      inflation.inMember = true;
    }
    z.next_out = text;
    z.avail_out = sizeof text;
    const int status = Zlib()->step(&z, Z_NO_FLUSH);
    const std::size_t made = sizeof text - z.avail_out;
    if (made > 0 && !out(std::string_view(reinterpret_cast<const char*>(text), made))) return {};
    if (status == Z_STREAM_END) {
      inflation.inMember = false;
    } else if (status == Z_BUF_ERROR) {
      break;  // no progress: every byte given was taken, more is needed
    } else if (status != Z_OK) {
      return Damaged(inflation, z);
    }
  } while (z.avail_in > 0 || z.avail_out == 0);
  return {};
}

std::string EndInflatedInput(const Inflation& inflation) {
  return inflation.inMember ? Said(inflation.language, inflation.glyphs, "the gzip data ends early")
                            : "";
}

}  // namespace glacialis
