# The sentences of `glacialis --batch --index=2001` for readings in degrees
# Fahrenheit and mph, worked out by mawk with the NWS formula and, for the
# risk, the band of the answer shown, in degrees Celsius (none in calm):
# the same bytes, so that the bench compares like with like (it checks they
# are the same).
{ t = $1; v = $2
  if (v <= 3) w = t; else { p = v ^ 0.16; w = 35.74 + 0.6215 * t - 35.75 * p + 0.4275 * t * p }
  c = (w < 0 ? int(w - 0.5) : int(w + 0.5))
  r = ""
  k = v * 1.609344
  if (v > 0) {
    e = (c - 32) * 5 / 9; e = (e < 0 ? int(e - 0.5) : int(e + 0.5))
    if (e <= -55) r = "; extreme risk, skin can freeze in under 2 minutes"
    else if (e <= -48) r = "; severe risk, skin can freeze in 2 to 5 minutes"
    else if (e <= -40) r = (k > 50 ? "; very high risk, skin can freeze in 5 to 10 minutes, sooner in a wind over 50 km/h" : "; very high risk, skin can freeze in 5 to 10 minutes")
    else if (e <= -28) r = "; high risk, skin can freeze in 10 to 30 minutes"
    else if (e <= -10) r = "; moderate risk, hypothermia on long exposure"
    else if (e <= 0) r = "; low risk"
  }
  printf "%s \302\260F, wind %s MPH: feels like %d \302\260F%s\n", t, v, c, r }
