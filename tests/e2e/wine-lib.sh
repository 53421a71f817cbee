# Shared by the end-to-end scripts of the Windows programs, after
# e2e-lib.sh: a fresh Wine prefix in WORK, quiet and without the Mono and
# Gecko installers, set up before the first program starts; WINE is the
# 64-bit loader.
#
#   . wine-lib.sh      sets WINEPREFIX, WINE

# The Windows Qt picks its own platform plugin.
unset QT_QPA_PLATFORM
export WINEPREFIX=$WORK/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
WINE=/usr/lib/wine/wine64
[ -x "$WINE" ] || WINE=wine64
"$WINE" wineboot --init >/dev/null 2>&1 || true
wineserver -w || true
