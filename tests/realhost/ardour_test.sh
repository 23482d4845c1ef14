#!/usr/bin/env bash
# Runs the built varnook.vst3 in Ardour 7, a real Linux VST3 host, headless.
#   ardour_test.sh scan <bundle>     Ardour's VST3 scanner loads the bundle and
#                                    indexes its one class
#   ardour_test.sh session <bundle>  a Lua-driven session with the dummy audio
#                                    backend: insert, set, process, save, reload
#   ardour_test.sh preset <bundle>   the same session loading a factory preset
# Ardour runs with its own HOME and XDG folders in a temporary folder, so
# nothing of the machine's configuration is read or changed.
set -euo pipefail

mode=${1:?usage: ardour_test.sh scan|session|preset <bundle>}
bundle=$(cd "${2:?usage: ardour_test.sh scan|session|preset <bundle>}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
ardour_lib=/usr/lib/ardour7
scanner=$ardour_lib/ardour-vst3-scanner
lua_session=/usr/bin/ardour7-lua
# Every Ardour process is bounded; a hang fails the test.
limit=90

if [ ! -x "$scanner" ] || [ ! -x "$lua_session" ]; then
  echo "FAIL: Ardour 7 is not installed ($scanner, $lua_session missing):" \
       "run scripts/install-deps.sh or apt-get install ardour" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache XDG_DATA_HOME=$work/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
unset DISPLAY WAYLAND_DISPLAY

# Ardour's scanner indexes the bundle into its cache (Ardour itself only reads
# that cache when it starts); prints what it found.
scan() {
  LD_LIBRARY_PATH=$ardour_lib timeout "$limit" "$scanner" --force --verbose "$bundle" </dev/null
}

# Runs one phase of the Lua session script.
session_phase() {
  echo "--- ardour7-lua: $1"
  timeout "$limit" "$lua_session" "$here/session_check.lua" "$1" "$work/session" "$(dirname "$bundle")" </dev/null || {
    rc=$?
    [ "$rc" -eq 124 ] && echo "FAIL: ardour7-lua $1 did not finish within $limit s" >&2
    exit "$rc"
  }
}

# Fails unless the scanner's report holds the attribute exactly.
expect_attribute() {
  grep -q -F "$1" <<<"$report" || { echo "FAIL: the scanner did not report $1" >&2; exit 1; }
  echo "ok: $1"
}

case $mode in
  scan)
    report=$(scan) || { echo "$report"; echo "FAIL: Ardour's VST3 scanner failed on $bundle" >&2; exit 1; }
    echo "$report"
    cache=$(find "$XDG_CACHE_HOME" -name '*.v3i')
    [ -n "$cache" ] || { echo "FAIL: the scanner wrote no cache file" >&2; exit 1; }
    report=$(cat "$cache")
    expect_attribute "module=\"$bundle/Contents/x86_64-linux/varnook.so\""
    expect_attribute 'uid="0DE7AEF2DE004E4F4D72707477373936"'
    expect_attribute 'name="Varnook"'
    expect_attribute 'vendor="Marlpit Audio"'
    expect_attribute 'category="Fx|Dynamics"'
    expect_attribute 'version="4.1.0"'
    expect_attribute 'sdk-version="VST 3.8.0"'
    expect_attribute 'n_inputs="2" n_outputs="2" n_aux_inputs="0" n_aux_outputs="0" n_midi_inputs="0" n_midi_outputs="0"'
    [ "$(grep -c '<VST3Info ' "$cache")" -eq 1 ] || { echo "FAIL: the scanner found more than one class" >&2; exit 1; }
    ;;
  session)
    scan >/dev/null
    session_phase create
    session_phase reload
    ;;
  preset)
    scan >/dev/null
    session_phase preset
    ;;
  *)
    echo "usage: ardour_test.sh scan|session|preset <bundle>" >&2
    exit 2
    ;;
esac
