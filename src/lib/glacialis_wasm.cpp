// The library in WebAssembly, for the npm package: the C face's functions
// exported as they are, and the one scratch area through which the page's
// or Node's typed arrays pass in chunks (the module allocates nothing: a
// chunk of readings is copied in, answered in place, copied out).
#include <cstddef>

#include "glacialis.h"

#define GLACIALIS_EXPORT(name) __attribute__((export_name(#name)))

namespace {

// Room for a chunk: temperatures, winds and answers, as doubles.
constexpr std::size_t kChunk = 65536;
alignas(16) double gScratch[3 * kChunk];

}  // namespace

extern "C" {

GLACIALIS_EXPORT(scratch) double* Scratch() { return gScratch; }
GLACIALIS_EXPORT(chunk) std::size_t Chunk() { return kChunk; }

// The C face, exported under its own names (its functions are plain C:
// the module's imports are none).
GLACIALIS_EXPORT(glacialis_answer_of)
int AnswerOf(double t, double v, int index, int tu, int wu, glacialis_answer* a) {
  return glacialis_answer_of(t, v, index, tu, wu, a);
}
GLACIALIS_EXPORT(glacialis_wind_chill_array)
int WindChillArray(std::size_t n, const double* t, const double* v, double* out, int index, int tu,
                   int wu) {
  return glacialis_wind_chill_array(n, t, v, out, index, tu, wu);
}
GLACIALIS_EXPORT(glacialis_limits)
int Limits(int index, int tu, int wu, double* lowest, double* highest, double* wind) {
  return glacialis_limits(index, tu, wu, lowest, highest, wind);
}
GLACIALIS_EXPORT(glacialis_risk_name)
const char* RiskName(int risk, const char* language) { return glacialis_risk_name(risk, language); }
GLACIALIS_EXPORT(glacialis_risk_meaning)
const char* RiskMeaning(int risk, const char* language) {
  return glacialis_risk_meaning(risk, language);
}
GLACIALIS_EXPORT(glacialis_version) const char* Version() { return glacialis_version(); }

}  // extern "C"
