# The sentences of `glacialis --batch --index=2001` for readings in degrees
# Fahrenheit and mph, worked out by mawk with the NWS formula and, for the
# risk, Environment Canada's in degrees Celsius and km/h: the same bytes, so
# that the bench compares like with like (it checks they are the same).
{ t = $1; v = $2
  if (v <= 3) w = t; else { p = v ^ 0.16; w = 35.74 + 0.6215 * t - 35.75 * p + 0.4275 * t * p }
  c = (w < 0 ? int(w - 0.5) : int(w + 0.5))
  r = ""
  k = v * 1.60935
  if (k > 4.8) {
    tc = (t - 32) * 5 / 9; q = k ^ 0.16
    e = 13.12 + 0.6215 * tc - 11.37 * q + 0.3965 * tc * q; e = (e < 0 ? int(e - 0.5) : int(e + 0.5))
    if (e <= -55) r = "; extreme risk, skin can freeze in under 2 minutes"
    else if (e <= -48) r = "; severe risk, skin can freeze in 2 to 5 minutes"
    else if (e <= -40) r = (k > 50 ? "; very high risk, skin can freeze in 5 to 10 minutes, sooner in a wind over 50 km/h" : "; very high risk, skin can freeze in 5 to 10 minutes")
    else if (e <= -28) r = "; high risk, skin can freeze in 10 to 30 minutes"
    else if (e <= -10) r = "; moderate risk, hypothermia on long exposure"
    else if (e <= 0) r = "; low risk"
  }
  printf "%s \302\260F, wind %s MPH: feels like %d \302\260F%s\n", t, v, c, r }
