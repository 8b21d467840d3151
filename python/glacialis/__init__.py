"""Wind chill as real NumPy ufuncs, as the glacialis program answers it.

    >>> import glacialis
    >>> glacialis.wind_chill(-20, 30)            # degrees C, km/h, the 2001 index
    -33.0
    >>> glacialis.wind_chill([30, 0], 10, index="siple-passel",
    ...                      temperature_unit="F", wind_unit="mph")
    array([ 16., -21.])

`wind_chill` and `frostbite_risk` call one NumPy ufunc of two inputs for the
index and units asked for (the ufuncs themselves are `glacialis.ufunc(...)`
and the module's `wind_chill_*` and `frostbite_risk_*`), so they broadcast
and work unchanged on NumPy arrays, masked arrays, pandas Series, xarray
DataArrays and dask arrays (which stay lazy), in float32 or float64. The
answers are those of the program's command line and batch filter for the
same numbers, the same whole degree on every system.
"""

from . import _glacialis

__all__ = ["wind_chill", "frostbite_risk", "ufunc", "risk_name", "risk_meaning", "limits",
           "RISKS", "wind_chill_quantity", "__version__"]
__version__ = "1.1.0"

_INDEXES = {"2001": "2001", "siple-passel": "siple_passel", "1945": "siple_passel"}
_TEMPERATURE_UNITS = {"C": "c", "F": "f", "celsius": "c", "fahrenheit": "f",
                      "degC": "c", "degF": "f"}
_WIND_UNITS = {"km/h": "kph", "kph": "kph", "kmh": "kph", "mph": "mph", "m/s": "mps",
               "mps": "mps", "kt": "knots", "kn": "knots", "knot": "knots", "knots": "knots"}
_CODES = {"2001": 1, "siple_passel": 0, "f": 0, "c": 1, "mph": 0, "kph": 1, "mps": 2, "knots": 3}


def _name(table, value, what):
    try:
        return table[value]
    except (KeyError, TypeError):
        raise ValueError(f"{value!r} is not a {what}: one of {', '.join(map(repr, table))}") from None


def ufunc(index="2001", temperature_unit="C", wind_unit="km/h"):
    """The wind chill ufunc of an index and a pair of units, e.g.
    ``ufunc("2001", "C", "km/h")`` is ``glacialis.wind_chill_2001_c_kph``:
    ``(temperature, wind) -> wind chill``, float32 or float64."""
    i = _name(_INDEXES, str(index), "wind chill index")
    t = _name(_TEMPERATURE_UNITS, temperature_unit, "temperature unit")
    w = _name(_WIND_UNITS, wind_unit, "wind speed unit")
    return getattr(_glacialis, f"wind_chill_{i}_{t}_{w}")


def wind_chill(temperature, wind, index="2001", temperature_unit="C", wind_unit="km/h", **kwargs):
    """The wind chill of each reading: whole degrees in the temperature's unit.

    temperature, wind: numbers or anything NumPy broadcasts (arrays, masked
        arrays, pandas Series, xarray DataArrays, dask arrays), float32 or
        float64 (float64 for Python numbers and integers).
    index: "2001" (the default: the wind chill index of the US National
        Weather Service and Environment Canada since 2001; in degrees
        Fahrenheit by the NWS formula, the air temperature at 3 mph and
        below; in degrees Celsius by Environment Canada's, by its light-wind
        formula below 5 km/h and the air temperature in calm; rounded once,
        halves away from zero) or "siple-passel" (the glacialis screen's own
        index of 1945, on its ranges).
    temperature_unit: "C" (the default) or "F"; the answer's unit too.
    wind_unit: "km/h" (the default), "mph", "m/s" or "kt", by the exact
        factors (1 mile is 1.609344 km, 1 knot 1.852 km/h).
    kwargs: the ufunc's own (out=, where=, dtype=, ...).

    NaN where there is no wind chill: a reading too warm for the index
    (above 10 C, 50 F), a value NaN, or outside the index's range
    (`limits`): from -70 C (-94 F) for the 2001 index, -40 for the other,
    up to 60 C (140 F); winds up to 200 km/h (125 mph, 56 m/s, 108 kt), on
    the screen's index up to 64 km/h (40 mph).
    """
    return ufunc(index, temperature_unit, wind_unit)(temperature, wind, **kwargs)


def frostbite_risk(temperature, wind, temperature_unit="C", wind_unit="km/h", **kwargs):
    """Environment Canada's frostbite risk band of the 2001 index's wind
    chill for each reading, as int8: 0 none, 1 low, 2 moderate, 3 high
    (skin can freeze in 10 to 30 minutes), 4 very high (5 to 10), 5 severe
    (2 to 5), 6 extreme (under 2); -1 where the reading has no answer (NaN,
    out of range). RISKS[band] names it; risk_name(band, "fr") in French.
    Units as for wind_chill."""
    t = _name(_TEMPERATURE_UNITS, temperature_unit, "temperature unit")
    w = _name(_WIND_UNITS, wind_unit, "wind speed unit")
    return getattr(_glacialis, f"frostbite_risk_{t}_{w}")(temperature, wind, **kwargs)


def risk_name(band, language="en"):
    """A risk band's name ("high"; "élevé" in French), "" for band 0."""
    return _glacialis.risk_name(int(band), language)


def risk_meaning(band, language="en"):
    """What a band means for skin ("skin can freeze in 10 to 30 minutes")."""
    return _glacialis.risk_meaning(int(band), language)


def limits(index="2001", temperature_unit="C", wind_unit="km/h"):
    """(lowest, highest, wind_highest): the readings an index takes in the
    units given; above the index's own highest (10 C, 50 F) there is no wind
    chill."""
    i = _name(_INDEXES, str(index), "wind chill index")
    t = _name(_TEMPERATURE_UNITS, temperature_unit, "temperature unit")
    w = _name(_WIND_UNITS, wind_unit, "wind speed unit")
    return _glacialis.limits(_CODES[i], _CODES[t], _CODES[w])


RISKS = tuple(risk_name(band) for band in range(7))
"""The bands' names by number, RISKS[3] == "high" ("" for none)."""

# pint's names of the units the ufuncs take as they are: their magnitudes go
# in unconverted, so that the answer is the program's for the same numbers.
_PINT_TEMPERATURES = {"degree_Celsius": "C", "degree_Fahrenheit": "F"}
_PINT_WINDS = {"kilometer / hour": "km/h", "mile / hour": "mph", "meter / second": "m/s",
               "knot": "kt"}


def wind_chill_quantity(temperature, wind, index="2001"):
    """wind_chill for pint Quantities: the answer a Quantity in the
    temperature's unit. A temperature in degC or degF and a wind in km/h,
    mph, m/s or knots go in as they are; any other unit is converted by pint
    to degC, or to m/s, first. Needs pint."""
    t_unit = _PINT_TEMPERATURES.get(str(temperature.units))
    if t_unit is None:
        temperature = temperature.to("degC")
        t_unit = "C"
    w_unit = _PINT_WINDS.get(str(wind.units))
    if w_unit is None:
        wind = wind.to("m/s")
        w_unit = "m/s"
    chill = wind_chill(temperature.magnitude, wind.magnitude, index, t_unit, w_unit)
    return temperature.units._REGISTRY.Quantity(chill, temperature.units)
