#!/usr/bin/env bash
# The built program on a real X server (Xvfb), with the serial devices
# masked in a private mount namespace, driven as a user would: it reports
# that no COM port was found, opens its main window of 1280 x 440, refuses a
# second copy with one message and an exit code of 0, and ends by its
# "Programm Ende" button with exit code 0.
set -uo pipefail
program=$1
skip() { echo "skipped: $*"; exit 77; }
for tool in Xvfb xdotool unshare; do command -v "$tool" >/dev/null || skip "$tool is missing"; done
[ "$(id -u)" -eq 0 ] || skip "masking /dev/ttyS* needs root"

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAILED: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"
export XDG_RUNTIME_DIR="$work"   # the single-instance lock lives here
unset QT_QPA_PLATFORM
# A sanitized build reports the system libraries' own blocks at exit otherwise.
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")/../support" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"

start_masked() {
  # Every device the COM names map to is masked: a test never touches a real port.
  unshare -m sh -c 'for d in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM*; do [ -e "$d" ] && mount --bind /dev/null "$d"; done; exec "$0"' "$program" &
}
# Waits up to 60 s for a window of exactly this name; prints its id.
window_named() {
  for _ in $(seq 600); do
    for id in $(xdotool search --name "$(printf '%s' "$1" | cut -c1-12)" 2>/dev/null); do
      [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$1" ] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
}
# Waits up to 60 s for a process of ours to end; sets `code` to its exit code.
# (Not in a subshell: only this shell can collect its children's codes.)
wait_for_exit() {
  code=timeout
  for _ in $(seq 600); do
    if ! kill -0 "$1" 2>/dev/null; then wait "$1"; code=$?; return 0; fi
    sleep 0.1
  done
}

# Without a window manager the newest window has the focus; XTEST keys go
# there. Return is pressed again until the window has gone.
press_return() {
  for _ in $(seq 50); do
    xdotool windowfocus "$1" 2>/dev/null
    xdotool key Return
    sleep 0.4
    xdotool getwindowname "$1" >/dev/null 2>&1 || return 0
  done
}

start_masked
first=$!
pids+=($first)
box=$(window_named "COM Port Information") || fail "no message about the COM port"
press_return "$box"
title="Prüfen und Einstellen mechanischer Nummernschalter V1.2.1   (Bildschirmauflösung 1280x600 oder höher)"
main=$(window_named "$title") || fail "no main window"
sleep 0.5
geometry=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1280x440" ] || fail "main window is $geometry, not 1280x440"

start_masked
second=$!
pids+=($second)
refusal=$(window_named "Meldung") || fail "the second copy showed no message"
press_return "$refusal"
wait_for_exit "$second"
[ "$code" = 0 ] || fail "the second copy ended with $code"
kill -0 "$first" 2>/dev/null || fail "the first copy ended too"

# "Programm Ende" sits at 1110, 185 (160 x 25) in the window.
xdotool mousemove --window "$main" 1190 197 click 1
wait_for_exit "$first"
[ "$code" = 0 ] || fail "the program ended with $code"
echo "passed: no port message, main window 1280x440, second copy refused, ended by its button"
