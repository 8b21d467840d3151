// zlib's calls as linked into the program (the static and Windows builds).
#include "batch/zlib_calls.h"

namespace glacialis {

const ZlibCalls* Zlib() {
  static constexpr ZlibCalls kLinked = {inflateInit2_, inflate, inflateReset, inflateEnd};
  return &kLinked;
}

}  // namespace glacialis
