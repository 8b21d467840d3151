# Sourced by the scripts that run the Windows build under wine: no debug
# output, no display (console programs run in the current terminal), wine's
# prefix made once outside the checkout, and one wine server kept for all
# the runs. A program started while the last one's server shuts down is
# refused ("wine client error:0: recvmsg: Connection reset by peer", status
# 1; about one run in a hundred here). The caller ends the server
# (`wineserver -k`) when it is done. A server already running (wineboot's,
# for its last seconds) is waited for first: it cannot be made to stay.
export WINEDEBUG=-all
unset DISPLAY
export WINEPREFIX="${WINEPREFIX:-${HOME:-/root}/.wine-glacialis}"
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1
wineserver -p 2>/dev/null || { wineserver -w && wineserver -p; }
