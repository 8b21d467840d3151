// Gzip input in a build without zlib (the cross builds for Linux): it
// reads none, and the file loop says so.
#include "batch/gzip.h"

namespace glacialis {

bool GzipReadable() { return false; }
bool StartInflation(Inflation& /*inflation*/) { return false; }
void EndInflation(Inflation& /*inflation*/) {}
std::string Inflate(Inflation& /*inflation*/, std::string_view /*in*/,
                    const std::function<bool(std::string_view)>& /*out*/) {
  return {};
}
std::string EndInflatedInput(const Inflation& /*inflation*/) { return {}; }

}  // namespace glacialis
