// The wind chill of many readings at once: each exactly as AnswerOfValues
// answers it (the same whole degree, NaN where it has none), the 2001
// index's power of the wind computed for a block of readings together so
// that the processor's vector units take them side by side. The library's
// arrays and its NumPy ufuncs answer through it.
#pragma once

#include <cstddef>

#include "arith/answer.h"

namespace glacialis {

// `n` readings: temperatures at `t`, winds at `v`, answers to `out`, each
// `step` bytes from the last (NumPy's strides; sizeof(V) for arrays),
// which may be the same memory as either input. NaN where a reading has no
// wind chill: a value NaN, out of LimitsOf, too warm.
template <typename V>
void WindChills(std::size_t n, const char* t, std::ptrdiff_t tStep, const char* v,
                std::ptrdiff_t vStep, char* out, std::ptrdiff_t outStep, ChillIndex index,
                TempUnit tempUnit, SpeedUnit windUnit);

// (Instantiated for float and double.)
extern template void WindChills<float>(std::size_t, const char*, std::ptrdiff_t, const char*,
                                       std::ptrdiff_t, char*, std::ptrdiff_t, ChillIndex, TempUnit,
                                       SpeedUnit);
extern template void WindChills<double>(std::size_t, const char*, std::ptrdiff_t, const char*,
                                        std::ptrdiff_t, char*, std::ptrdiff_t, ChillIndex, TempUnit,
                                        SpeedUnit);

// V^0.16 for 3 <= V <= 256, within a few units in the last place of pow's
// (for the tests' comparison): log by the atanh series, exp by a
// polynomial about the middle of the range the 2001 index needs.
double Power016(double v);
// A value rounded as the blocks round it (halves away from zero), and
// whether it is within their margin of a half, for the scalar path (for
// the tests).
double RoundedOrNearHalf(double value, bool& near);

}  // namespace glacialis
