// zlib's calls from the system's zlib, loaded through the system seam the
// first time they are needed: by its names on Linux and the BSDs (libz.so.1,
// FreeBSD's libz.so.6) and macOS (libz.1.dylib).
#include "batch/zlib_calls.h"
#include "system/system.h"

namespace glacialis {

namespace {

template <typename Call>
bool Bind(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(LibraryFunction(library, name));
  return call != nullptr;
}

}  // namespace

const ZlibCalls* Zlib() {
  static const ZlibCalls* const kLoaded = []() -> const ZlibCalls* {
    static ZlibCalls calls;
    void* z = LoadLibraryNamed({"libz.so.1", "libz.so.6", "libz.1.dylib", "libz.so"});
    if (z == nullptr) return nullptr;
    const bool bound = Bind(z, "inflateInit2_", calls.init) && Bind(z, "inflate", calls.step) &&
                       Bind(z, "inflateReset", calls.reset) && Bind(z, "inflateEnd", calls.end);
    return bound ? &calls : nullptr;
  }();
  return kLoaded;
}

}  // namespace glacialis
