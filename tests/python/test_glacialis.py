"""The Python package as its users have it, installed into a venv: its
answers are the program's (the batch filter on the same readings, in every
unit and by both indexes), the services' published wind chills in the
fixtures, and its ufuncs work unchanged on what NumPy's ufuncs work on."""

import doctest
import math
import os
import subprocess

import numpy as np
import pytest

import glacialis

PROGRAM = os.environ["GLACIALIS_PROGRAM"]
DATA = os.path.join(os.environ["GLACIALIS_SOURCE_DIR"], "tests", "data")

UNITS = [("C", "km/h", "C", "kph"), ("F", "mph", "F", "mph"), ("C", "m/s", "C", "m/s"),
         ("F", "kt", "F", "kt"), ("C", "mph", "C", "mph"), ("F", "km/h", "F", "kph")]


def test_docstrings_examples_hold():
    failures, tried = doctest.testmod(glacialis)
    assert tried > 0 and failures == 0


@pytest.mark.parametrize("index", ["2001", "siple-passel"])
@pytest.mark.parametrize("t_unit,w_unit,t_typed,w_typed", UNITS)
def test_each_reading_is_the_programs_answer(index, t_unit, w_unit, t_typed, w_typed):
    temperatures = np.arange(-100.0, 150.0, 1.5)
    winds = np.concatenate([np.arange(0.0, 60.0, 1.7), np.arange(60.0, 230.0, 15.0)])
    t = np.repeat(temperatures, len(winds))
    v = np.tile(winds, len(temperatures))
    lines = "".join(f"{a:g}{t_typed} {b:g}{w_typed}\n" for a, b in zip(t, v))
    out = subprocess.run([PROGRAM, "--batch", "--json", f"--index={index}"], input=lines,
                         capture_output=True, text=True).stdout.splitlines()
    assert len(out) == len(t)
    want = np.array([float(r.split('"wind_chill": ')[1].split(",")[0].split("}")[0])
                     if '"wind_chill": ' in r and '"wind_chill": null' not in r else math.nan
                     for r in out])
    for dtype in (np.float64, np.float32):
        got = glacialis.wind_chill(t.astype(dtype), v.astype(dtype), index, t_unit, w_unit)
        assert got.dtype == dtype
        if dtype == np.float64:
            np.testing.assert_array_equal(got, want)
    assert np.count_nonzero(~np.isnan(want)) > 300


def cells(path, column):
    import pandas as pd
    return pd.read_csv(path, decimal="," if "fr" in path else ".")[column]


@pytest.mark.parametrize("name,t,v,chill,t_unit,w_unit,digits", [
    ("ec_wind_chill.csv", "Temp (°C)", "Wind Spd (km/h)", "Wind Chill", "C", "km/h", 0),
    ("ec_hourly_fr.csv", "Temp (°C)", "Vit. du vent (km/h)", "Refroid. éolien", "C", "km/h", 0),
    ("weatherstats_hourly.csv", "temperature", "wind_speed", "windchill", "C", "km/h", 0),
    ("iem_asos.csv", "tmpf", "sknt", "feel", "F", "kt", 2),
])
def test_the_wind_chill_each_service_publishes(name, t, v, chill, t_unit, w_unit, digits):
    import pandas as pd
    path = os.path.join(DATA, name)
    frame = pd.read_csv(path, decimal="," if name.endswith("fr.csv") else ".",
                        na_values=["M"], encoding="utf-8-sig")
    got = glacialis.wind_chill(frame[t], frame[v], "2001", t_unit, w_unit)
    published = frame[chill]
    kept = published.notna()
    assert kept.sum() >= 3
    # Whole degrees, halves away from zero, as the services round theirs.
    rounded = np.sign(published[kept]) * np.floor(np.abs(published[kept]) + 0.5)
    np.testing.assert_array_equal(got[kept].to_numpy(), rounded.to_numpy())


def test_risks_words_and_limits():
    risk = glacialis.frostbite_risk([-25, -40, 15, math.nan, -100], 20)
    assert risk.dtype == np.int8
    assert risk.tolist() == [3, 6, 0, -1, -1]
    assert glacialis.RISKS[3] == "high"
    assert glacialis.risk_name(4, "fr") == "très élevé"
    assert glacialis.risk_meaning(3) == "skin can freeze in 10 to 30 minutes"
    assert glacialis.limits("2001", "F", "kt") == (-94.0, 140.0, 108.0)
    with pytest.raises(ValueError, match="not a wind speed unit"):
        glacialis.wind_chill(-5, 10, wind_unit="furlongs")
    assert "light-wind" in glacialis.wind_chill.__doc__


def test_what_numpy_ufuncs_work_on():
    import numpy.ma as ma
    import pandas as pd
    assert isinstance(glacialis.ufunc(), np.ufunc)
    # Broadcasting, out=, and NaN where there is none.
    out = np.empty((2, 3))
    glacialis.wind_chill(np.array([[-25.0], [15.0]]), [20.0, 40.0, 0.0], out=out)
    np.testing.assert_array_equal(out[0], [-37, -41, -25])
    assert np.isnan(out[1]).all()
    masked = glacialis.wind_chill(ma.masked_array([-25.0, -30.0], [False, True]), 20.0)
    assert isinstance(masked, ma.MaskedArray) and masked.mask.tolist() == [False, True]
    series = glacialis.wind_chill(pd.Series([-25.0, -30.0], index=["a", "b"]),
                                  pd.Series([20.0, 30.0], index=["a", "b"]))
    assert isinstance(series, pd.Series) and series.tolist() == [-37.0, -46.0]


def test_xarray_and_dask_stay_lazy():
    import dask.array as da
    import dask.dataframe as dd
    import pandas as pd
    import xarray as xr
    t = np.linspace(-40, 10, 1000)
    v = np.linspace(0, 80, 1000)
    want = glacialis.wind_chill(t, v)
    lazy = glacialis.wind_chill(da.from_array(t, chunks=100), da.from_array(v, chunks=100))
    assert isinstance(lazy, da.Array)
    np.testing.assert_array_equal(lazy.compute(), want)
    grid = xr.DataArray(da.from_array(t, chunks=250), dims="time")
    field = glacialis.wind_chill(grid, xr.DataArray(v, dims="time"))
    assert isinstance(field, xr.DataArray) and isinstance(field.data, da.Array)
    np.testing.assert_array_equal(field.compute().values, want)
    frame = dd.from_pandas(pd.DataFrame({"t": t, "v": v}), npartitions=4)
    chills = frame.map_partitions(lambda p: glacialis.wind_chill(p.t, p.v), meta=("t", "f8"))
    np.testing.assert_array_equal(chills.compute().to_numpy(), want)


def test_pint_quantities():
    pint = pytest.importorskip("pint")
    u = pint.UnitRegistry()
    chill = glacialis.wind_chill_quantity(u.Quantity(-25.0, "degC"), u.Quantity(20.0, "km/h"))
    assert chill.magnitude == -37 and str(chill.units) == "degree_Celsius"
    # A unit the ufuncs do not take is converted first.
    chill = glacialis.wind_chill_quantity(u.Quantity(248.15, "kelvin"),
                                          u.Quantity(20.0 / 3.6, "m/s"))
    assert chill.magnitude == -37
