// The blocks: the readings of a block read as doubles, the 2001 index
// worked out for all of them by the vector loops of chill_block.inc (no
// call, no branch of a reading's own: a power of our own, selects for calm
// and light winds), the answers rounded; then, one at a time, the few that
// the fast path cannot vouch for (a result within 5e-4 of a half, where
// the power's error could round it the other way) answered by
// AnswerOfValues itself. The screen's index goes one reading at a time.
#include "arith/chill_array.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

namespace glacialis {

namespace {

constexpr std::size_t kBlock = 256;

// A half's distance below which the scalar path decides: over twice the
// blocks' worst error (their power's, 165 times over), on the one in two
// thousand readings it sends there.
constexpr double kNearHalf = 5e-4;

}  // namespace

namespace {

// One agency's form of the 2001 index, as wind_chill.cpp's.
struct Form {
  double a, b, c, d;
};
constexpr Form kNwsForm{35.74, 0.6215, 35.75, 0.4275};
constexpr Form kCanadaForm{13.12, 0.6215, 11.37, 0.3965};

// What the block needs of the units: as AnswerOfValues and Answer2001 hold
// a reading (the limits on the values given; the temperature a float; the
// wind a float in the screen's unit by IndexSpeed's exact factor, then a
// float in the formula's).
struct BlockUnits {
  ReadingLimits limits;
  double toScreen, perScreen;
  bool scaled;     // m/s and knots, by their factors to km/h
  bool screenKph;  // the screen's unit for the wind is km/h
  double warmest;  // the index's highest temperature
};

using BlockFunction = bool (*)(const BlockUnits&, std::size_t, const double*, const double*,
                               double*, double*);

// The blocks for each processor: every build has those of the processor it
// is built for (two lanes: SSE2 on any x86-64, WebAssembly's SIMD, NEON,
// or scalars; four or eight in a build for AVX2 or AVX-512, -march=native
// say); GCC's x86-64 builds for less also AVX2's and AVX-512's, chosen when
// the processor has them.
namespace base {
#if defined(__AVX512F__)
#define GLACIALIS_LANES 8
#elif defined(__AVX2__)
#define GLACIALIS_LANES 4
#else
#define GLACIALIS_LANES 2
#endif
#include "arith/chill_block.inc"
#undef GLACIALIS_LANES
}  // namespace base

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(_WIN32) && \
    !defined(__AVX2__)
#define GLACIALIS_WIDER_BLOCKS 1
#pragma GCC push_options
#pragma GCC target("arch=x86-64-v3")
namespace avx2 {
#define GLACIALIS_LANES 4
#include "arith/chill_block.inc"
#undef GLACIALIS_LANES
}  // namespace avx2
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("arch=x86-64-v4")
namespace avx512 {
#define GLACIALIS_LANES 8
#include "arith/chill_block.inc"
#undef GLACIALIS_LANES
}  // namespace avx512
#pragma GCC pop_options
#endif

// The widest blocks this processor runs, and their lanes.
const BlockFunction* Blocks(std::size_t& lanes) {
#ifdef GLACIALIS_WIDER_BLOCKS
  if (__builtin_cpu_supports("x86-64-v4")) {
    lanes = 8;
    return avx512::kBlocks;
  }
  if (__builtin_cpu_supports("x86-64-v3")) {
    lanes = 4;
    return avx2::kBlocks;
  }
#endif
  lanes = base::kLanes;
  return base::kBlocks;
}

template <typename V>
V Read(const char* p) {
  V x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

}  // namespace

double Power016(double v) { return base::Power016Of(base::FW{} + static_cast<float>(v))[0]; }

double RoundedOrNearHalf(double value, bool& near) {
  base::D rounded;
  near = base::RoundedNearHalf(base::Splat(value), rounded)[0] != 0;
  return rounded[0];
}

template <typename V>
void WindChills(std::size_t n, const char* t, std::ptrdiff_t tStep, const char* v,
                std::ptrdiff_t vStep, char* out, std::ptrdiff_t outStep, ChillIndex index,
                TempUnit tempUnit, SpeedUnit windUnit) {
  constexpr V kNone = std::numeric_limits<V>::quiet_NaN();
  if (index != ChillIndex::k2001) {
    for (std::size_t k = 0; k < n; ++k, t += tStep, v += vStep, out += outStep) {
      const double tv = Read<V>(t);
      const double vv = Read<V>(v);
      V answer = kNone;
      if (!std::isnan(tv) && !std::isnan(vv)) {
        const ChillAnswer a = AnswerOfValues(tv, tempUnit, vv, windUnit, index);
        if (a.result == ReadingResult::kShown && !a.warm) answer = static_cast<V>(a.chill);
      }
      std::memcpy(out, &answer, sizeof answer);
    }
    return;
  }
  const SpeedScale& speed = ScaleOf(windUnit);
  const BlockUnits units{
      LimitsOf(index, tempUnit, windUnit),  static_cast<double>(speed.toScreen),
      static_cast<double>(speed.perScreen), speed.toScreen != speed.perScreen,
      speed.screen == WindUnit::kKph,       static_cast<double>(ScaleOf(tempUnit).max)};
  std::size_t lanes = 0;
  const BlockFunction block = Blocks(lanes)[tempUnit == TempUnit::kCelsius ? 1 : 0];
  // Doubles one after another are read where they are; anything else is
  // gathered into the block's own.
  constexpr auto kSize = static_cast<std::ptrdiff_t>(sizeof(double));
  const bool inPlace = std::is_same_v<V, double> && tStep == kSize && vStep == kSize;
  const bool outPlace = std::is_same_v<V, double> && outStep == kSize;
  double givenT[kBlock];
  double givenV[kBlock];
  double w[kBlock];
  double nearOnes[kBlock];
  while (n > 0) {
    // The last block filled up to two whole vectors with readings of none.
    const std::size_t m = n < kBlock ? n : kBlock;
    const std::size_t padded = (m + 2 * lanes - 1) / (2 * lanes) * (2 * lanes);
    const double* given = givenT;
    const double* givenWind = givenV;
    if (inPlace && padded == m) {
      given = reinterpret_cast<const double*>(t);
      givenWind = reinterpret_cast<const double*>(v);
    } else {
      for (std::size_t k = 0; k < m; ++k) {
        givenT[k] = Read<V>(t + static_cast<std::ptrdiff_t>(k) * tStep);
        givenV[k] = Read<V>(v + static_cast<std::ptrdiff_t>(k) * vStep);
      }
      for (std::size_t k = m; k < padded; ++k) givenT[k] = givenV[k] = 0.0;
    }
    if (block(units, padded, given, givenWind, w, nearOnes)) {
      for (std::size_t k = 0; k < m; ++k) {
        if (nearOnes[k] == 0.0) continue;
        w[k] = AnswerOfValues(given[k], tempUnit, givenWind[k], windUnit, index).chill;
      }
    }
    if (outPlace) {
      std::memcpy(out, w, m * sizeof(double));
    } else {
      for (std::size_t k = 0; k < m; ++k) {
        const V answer = static_cast<V>(w[k]);
        std::memcpy(out + static_cast<std::ptrdiff_t>(k) * outStep, &answer, sizeof answer);
      }
    }
    t += static_cast<std::ptrdiff_t>(m) * tStep;
    v += static_cast<std::ptrdiff_t>(m) * vStep;
    out += static_cast<std::ptrdiff_t>(m) * outStep;
    n -= m;
  }
}

template void WindChills<float>(std::size_t, const char*, std::ptrdiff_t, const char*,
                                std::ptrdiff_t, char*, std::ptrdiff_t, ChillIndex, TempUnit,
                                SpeedUnit);
template void WindChills<double>(std::size_t, const char*, std::ptrdiff_t, const char*,
                                 std::ptrdiff_t, char*, std::ptrdiff_t, ChillIndex, TempUnit,
                                 SpeedUnit);

}  // namespace glacialis
