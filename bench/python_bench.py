"""The ufunc against NumPy's own vectorised formula, side by side in one run:
10,000,000 float64 readings (and float32) of -50 to 15 C and 0 to 80 km/h,
the best of five runs each. The yardstick computes the very answers
glacialis gives (checked equal): Environment Canada's formula of the 2001
index and its light-wind formula below 5 km/h, rounded to whole degrees
(halves away from zero), NaN above 10 C where the index has no value. The
bare formula with its NaN mask alone, which answers otherwise (no light
winds, no rounding), is timed too. Run by `make bench` with the package
installed in a venv (bench/python_bench.sh)."""

import time

import numpy as np

import glacialis

N = 10_000_000
rng = np.random.default_rng(2001)
# Readings to a tenth, as stations report them; each a float32's value, as
# the program reads a reading (single precision), so that NumPy's formula
# in double precision is given the same numbers.
t = np.round(rng.uniform(-50.0, 15.0, N), 1).astype(np.float32).astype(np.float64)
v = np.round(rng.uniform(0.0, 80.0, N), 1).astype(np.float32).astype(np.float64)


def numpy_same_answers(t, v):
    p = v ** 0.16
    w = 13.12 + 0.6215 * t - 11.37 * p + 0.3965 * t * p
    light = t + ((-1.59 + 0.1345 * t) / 5.0) * v
    w = np.where(v < 5.0, np.where(v > 0.0, light, t), w)
    w = np.sign(w) * np.floor(np.abs(w) + 0.5)
    return np.where(t <= 10.0, w, np.nan)


def numpy_bare_formula(t, v):
    p = v ** 0.16
    w = 13.12 + 0.6215 * t - 11.37 * p + 0.3965 * t * p
    return np.where((t <= 10.0) & (v >= 5.0), w, np.nan)


def best(f, runs=5):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        f()
        times.append(time.perf_counter() - start)
    return min(times)


same = numpy_same_answers(t, v)
ours = glacialis.wind_chill(t, v)
differ = np.count_nonzero(~((same == ours) | (np.isnan(same) & np.isnan(ours))))
print(f"10,000,000 readings, the 2001 index in C and km/h, best of 5 "
      f"(NumPy {np.__version__}; answers that differ from NumPy's: {differ}):")
for dtype in (np.float64, np.float32):
    tt, vv = t.astype(dtype), v.astype(dtype)
    same_s = best(lambda: numpy_same_answers(tt, vv))
    bare_s = best(lambda: numpy_bare_formula(tt, vv))
    ours_s = best(lambda: glacialis.wind_chill(tt, vv))
    print(f"  {np.dtype(dtype).name}: glacialis.wind_chill {ours_s:.3f} s; NumPy, the same answers "
          f"{same_s:.3f} s ({same_s / ours_s:.1f}x); the bare formula and its mask "
          f"{bare_s:.3f} s ({bare_s / ours_s:.1f}x)")
