# Sourced by the scripts that run the Windows build under wine: no debug
# output, no display (console programs run in the current terminal), and a
# prefix and a wine server of this run's own. The prefix is copied from one
# made once outside the checkout (wineboot takes ten seconds; the copy well
# under one), so that runs at once (another clone, the mutation tool's
# workers) never share a server, and a run killed before its end leaves no
# server that another waits on. The server stays for all the run's programs
# (one started as the last one's server shuts down is refused: "wine client
# error:0: recvmsg: Connection reset by peer", about one run in a hundred),
# and ends by itself 30 seconds after its last. The caller calls wine_done
# when it is done (trap 'wine_done' EXIT).
export WINEDEBUG=-all
unset DISPLAY
template="${GLACIALIS_WINE_TEMPLATE:-${HOME:-/root}/.wine-glacialis}"
if [ ! -f "$template/system.reg" ]; then
  made=$(mktemp -d "$template.new.XXXXXX")
  WINEPREFIX=$made wineboot --init >/dev/null 2>&1
  WINEPREFIX=$made wineserver -w
  # Another run may have made it meanwhile: the first one made stays.
  mv -T "$made" "$template" 2>/dev/null || rm -rf "$made"
fi
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/glacialis-wine.XXXXXX")
export WINEPREFIX
cp -a "$template/." "$WINEPREFIX/"
wineserver -p30
wine_done() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
