#!/usr/bin/python3
# The JSON answers validated against docs/answer.schema.json: the program's
# real output over a grid of readings in every unit and both indexes, one
# at a time and as JSON Lines with error records among them; and objects
# that break the schema's rules are refused by it.
#   schema_test.py PROGRAM SCHEMA
import json
import subprocess
import sys

import jsonschema

program, schema_path = sys.argv[1], sys.argv[2]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)

readings = []
for t in ["-40", "-25.5", "0", "32", "50", "-40C", "-12.5C", "10C"]:
    for v in ["0", "3", "10.5", "40", "15kph", "64kph", "5m/s", "17.5m/s", "12kt", "34kt"]:
        readings.append(f"{t} {v}")
lines = "\n".join(readings + ["thirty 10", "-95 10", "30 130"]) + "\n"
count = 0
for index in ["siple-passel", "2001"]:
    out = subprocess.run([program, "--batch", "--json", f"--index={index}"], input=lines.encode(),
                         capture_output=True, check=False).stdout.decode()
    objects = [json.loads(line) for line in out.splitlines()]
    assert len(objects) == len(readings) + 3, (index, len(objects))
    assert sum("error" in o for o in objects) == 3, index
    for o in objects:
        validator.validate(o)
        count += 1
    # A CSV file with a value missing in one row, and with both in another.
    csv = "temp,wind\n30,10\n,10\nM,NA\n"
    out = subprocess.run([program, "--batch", "--json", f"--index={index}"], input=csv.encode(),
                         capture_output=True, check=True).stdout.decode()
    records = [json.loads(line) for line in out.splitlines()]
    assert [r.get("missing") for r in records] == [None, ["temperature"],
                                                  ["temperature", "wind_speed"]], records
    for o in records:
        validator.validate(o)
        count += 1
    # Above 10 C the 2001 index has no value: no wind chill, said as such.
    if index == "2001":
        warm = json.loads(subprocess.run([program, "--json", "--index=2001", "15C", "20kph"],
                                         capture_output=True, check=True).stdout)
        assert warm["wind_chill"] is None and "no_wind_chill" in warm, warm
        validator.validate(warm)
        count += 1
    for reading in readings[::7]:
        one = subprocess.run([program, "--json", f"--index={index}"] + reading.split(),
                             capture_output=True, check=True).stdout.decode()
        validator.validate(json.loads(one))
        count += 1

good = {"temperature": 30, "temperature_unit": "F", "wind_speed": 10, "wind_unit": "mph",
        "wind_chill": 21, "index": "2001", "risk": "low", "frostbite_minutes": None}
validator.validate(good)
for bad in [
    {**good, "risk": "dire"},
    {**good, "frostbite_minutes": [10]},
    {**good, "wind_unit": "furlongs"},
    {k: v for k, v in good.items() if k != "risk"},
    {**good, "index": "siple-passel"},  # the screen's index has no band
    {**good, "extra": 1},
    {"file": "-", "line": 2, "missing": []},
    {**good, "wind_chill": None},  # no value without saying why
    {**good, "index": "siple-passel", "wind_chill": None, "no_wind_chill": "x", "risk": None},
    {"file": "-", "line": 2, "missing": ["humidity"]},
]:
    assert not validator.is_valid(bad), bad
print(f"{count} answers valid")
