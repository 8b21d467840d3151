// The four calls of zlib that gzip input makes, as the build binds them:
// linked into the program (the static and Windows builds:
// zlib_linked.cpp), or from the system's zlib loaded the first time a file
// is gzip-compressed (zlib_loaded.cpp), so that a run that reads none (the
// full screen, most of the command line) never loads it.
#pragma once

#include <zlib.h>

namespace glacialis {

struct ZlibCalls {
  int (*init)(z_stream* stream, int windowBits, const char* version, int size);
  int (*step)(z_stream* stream, int flush);
  int (*reset)(z_stream* stream);
  int (*end)(z_stream* stream);
};

// The calls, or null where the system's zlib cannot be loaded.
const ZlibCalls* Zlib();

}  // namespace glacialis
