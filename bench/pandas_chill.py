#!/usr/bin/python3
# The yardstick of the batch bench: pandas (Debian's python3-pandas) doing
# what `glacialis --batch --index=2001 --csv` does to a file in Environment
# Canada's layout: read_csv, Environment Canada's formula vectorised (its
# light-wind one below 5 km/h, the air temperature in calm), to_csv.
#   pandas_chill.py IN.csv OUT.csv
import sys

import numpy as np
import pandas as pd

df = pd.read_csv(sys.argv[1], encoding="utf-8-sig")
t = df["Temp (°C)"]
v = df["Wind Spd (km/h)"]
p = np.power(v, 0.16)
full = 13.12 + 0.6215 * t - 11.37 * p + 0.3965 * t * p
light = t + ((-1.59 + 0.1345 * t) / 5) * v
w = np.where(v >= 5, full, np.where(v > 0, light, t))
df["wind_chill"] = np.sign(w) * np.floor(np.abs(w) + 0.5)
df.to_csv(sys.argv[2], index=False)
