# N rows of Environment Canada's hourly CSV (31 quoted cells, CRLF, the
# current header, a byte-order mark), from a fixed seed: temperatures in
# tenths from -40 to 10 C, whole winds from 0 to 60 km/h, and the Wind
# Chill column empty, as the bench's input.
#   awk -v n=1000000 -f bench/ec_rows.awk
BEGIN {
  printf "\357\273\277\"Longitude (x)\",\"Latitude (y)\",\"Station Name\",\"Climate ID\",\"Date/Time (LST)\",\"Year\",\"Month\",\"Day\",\"Time (LST)\",\"Flag\",\"Temp (\302\260C)\",\"Temp Flag\",\"Dew Point Temp (\302\260C)\",\"Dew Point Temp Flag\",\"Rel Hum (%%)\",\"Rel Hum Flag\",\"Precip. Amount (mm)\",\"Precip. Amount Flag\",\"Wind Dir (10s deg)\",\"Wind Dir Flag\",\"Wind Spd (km/h)\",\"Wind Spd Flag\",\"Visibility (km)\",\"Visibility Flag\",\"Stn Press (kPa)\",\"Stn Press Flag\",\"Hmdx\",\"Hmdx Flag\",\"Wind Chill\",\"Wind Chill Flag\",\"Weather\"\r\n"
  s = 4242
  for (i = 0; i < n; i++) {
    s = (s * 1103515245 + 12345) % 2147483648; t = (s % 501 - 400) / 10
    s = (s * 1103515245 + 12345) % 2147483648; v = s % 61
    h = i % 24; d = int(i / 24) % 28 + 1
    printf "\"-94.97\",\"74.72\",\"RESOLUTE BAY A\",\"2403497\",\"2026-01-%02d %02d:00\",\"2026\",\"01\",\"%02d\",\"%02d:00\",\"\",\"%.1f\",\"\",\"-34.6\",\"\",\"72\",\"\",\"0.0\",\"\",\"27\",\"\",\"%d\",\"\",\"16.1\",\"\",\"101.12\",\"\",\"\",\"\",\"\",\"\",\"Clear\"\r\n", d, h, d, h, t, v
  }
}
