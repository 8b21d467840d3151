# CHANGELOG.md as a Debian changelog (format=deb) or an RPM %changelog
# (format=rpm): each "## VERSION (YYYY-MM-DD)" heading an entry, each "- "
# item (with its indented continuation lines) one change, wrapped at 79
# columns.
#   awk -v format=deb -v name=glacialis -v maintainer="Name <address>" -f changelog.awk CHANGELOG.md
function flush_item() {
  if (item == "") return
  if (format == "deb") wrap(item, "  * ", "    ")
  else wrap(item, "- ", "  ")
  item = ""
}
function wrap(text, first, rest,    n, words, i, line, out) {
  n = split(text, words, " ")
  line = first words[1]
  for (i = 2; i <= n; i++) {
    if (length(line " " words[i]) > 79) {
      body = body line "\n"
      line = rest words[i]
    } else {
      line = line " " words[i]
    }
  }
  body = body line "\n"
}
# Day of the week by Zeller's congruence, for a date at noon UTC.
function weekday(y, m, d,    k, j, h) {
  if (m < 3) { m += 12; y -= 1 }
  k = y % 100; j = int(y / 100)
  h = (d + int(13 * (m + 1) / 5) + k + int(k / 4) + int(j / 4) + 5 * j) % 7
  return substr("SatSunMonTueWedThuFri", h * 3 + 1, 3)
}
function flush_entry(    y, m, d, mon, wd) {
  flush_item()
  if (version == "") return
  split(date, parts, "-")
  y = parts[1] + 0; m = parts[2] + 0; d = parts[3] + 0
  mon = substr("JanFebMarAprMayJunJulAugSepOctNovDec", (m - 1) * 3 + 1, 3)
  wd = weekday(y, m, d)
  if (format == "deb") {
    if (entries++ > 0) printf "\n"
    printf "%s (%s) unstable; urgency=medium\n\n%s\n -- %s  %s, %02d %s %d 12:00:00 +0000\n", \
      name, version, body, maintainer, wd, d, mon, y
  } else {
    printf "* %s %s %02d %d %s - %s-1\n%s\n", wd, mon, d, y, maintainer, version, body
  }
  body = ""
}
/^## [0-9.]+ \([0-9-]+\)/ {
  flush_entry()
  version = $2
  date = $3
  gsub(/[()]/, "", date)
  next
}
version != "" && /^- / { flush_item(); item = substr($0, 3); next }
version != "" && item != "" && /^  +[^ ]/ { sub(/^ +/, ""); item = item " " $0; next }
END { flush_entry() }
