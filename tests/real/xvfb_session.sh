# Shared parts of the tests of the built program on a real X server, sourced
# by the test scripts: Xvfb, the masking of the machine's serial devices,
# starting the program (optionally with the fake USB serial adapter), and
# waiting for, reading and answering its windows.
#
# The sourcing script sets `program` (the built waehlprobe), `message_log`
# (the preload library that logs the message boxes' texts) and optionally
# `fake_adapter` (the fake USB serial adapter) before calling start_session.

skip() { echo "skipped: $*"; exit 77; }
# On failure, what the programs said and the adapter saw, for the reader.
fail() {
  echo "FAILED: $*"
  for f in "$work"/stderr.* "$work"/adapter.*; do
    [ -s "$f" ] && { echo "--- ${f##*/}:"; tail -n 15 "$f"; }
  done
  exit 1
}

require_tools() {
  for tool in Xvfb xdotool unshare mount stat; do command -v "$tool" >/dev/null || skip "$tool is missing"; done
  [ "$(id -u)" -eq 0 ] || skip "masking /dev/ttyS* needs root"
}

work=$(mktemp -d)
pids=()
session_cleanup() {
  for pid in "${pids[@]}"; do kill -9 "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$work"
}
trap session_cleanup EXIT

start_session() {
  require_tools
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(cat "$work/display")"
  export XDG_RUNTIME_DIR="$work"   # the single-instance lock lives here
  unset QT_QPA_PLATFORM
  # A sanitized build reports the system libraries' own blocks at exit otherwise.
  export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

# The masking, run as `sh -c` in a private mount namespace: every device the
# COM names map to gets /dev/null bound over it, so no test touches a real
# port. A failed bind stops the run; before the program starts, every masked
# node must be the null device (character device 1,3).
MASK_AND_RUN='
for d in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM*; do
  [ -e "$d" ] || continue
  mount --bind /dev/null "$d" || { echo "masking: mount --bind over $d failed" >&2; exit 90; }
done
for d in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM*; do
  [ -e "$d" ] || continue
  [ "$(stat -L -c %F:%t,%T "$d")" = "character special file:1,3" ] || { echo "masking: $d is not /dev/null" >&2; exit 91; }
done
exec env "$@"'

# The libraries to preload, given as arguments. A sanitized program wants
# its sanitizer runtime first in the list of loaded libraries.
preload_list() {
  local asan
  asan=$(ldd "$program" 2>/dev/null | awk '/libasan\.so/ { print $3; exit }')
  local IFS=:
  echo "${asan:+$asan:}$*"
}

# Starts the program in the background, masked, with the message log
# preloaded; the first argument is a further library to preload (or ""),
# the others environment settings for it. Per run N: standard error in
# $work/stderr.N, message boxes in $work/messages.N (`messages`); sets
# `started` to its process id.
runs=0
start_program() {
  local extra=$1
  shift
  runs=$((runs + 1))
  messages="$work/messages.$runs"
  unshare -m sh -c "$MASK_AND_RUN" masking LD_PRELOAD="$(preload_list "$message_log" ${extra:+"$extra"})" \
    WP_MESSAGE_LOG="$messages" "$@" "$program" 2>"$work/stderr.$runs" &
  started=$!
  pids+=($started)
}

# Starts the program with the fake adapter; the arguments are the dial
# script and the adapter profile. The adapter logs to $work/adapter.N (`adapter_log`).
start_with_adapter() {
  adapter_log="$work/adapter.$((runs + 1))"
  start_program "$fake_adapter" WP_FAKE_ADAPTER_SCRIPT="$1" WP_FAKE_ADAPTER_PROFILE="$2" WP_FAKE_ADAPTER_LOG="$adapter_log"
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

# Waits for a message box of this title, checks its text and answers it.
expect_message() {
  local title=$1 wanted=$2 id text
  id=$(window_named "$title") || fail "no message \"$title\" (wanted \"$wanted\")"
  # The box's texts are logged when it is made, before its window exists.
  text=$(grep -F -- "$title | " "$messages" | tail -n 1)
  [ "$text" = "$title | $wanted" ] || fail "\"$title\" says \"${text#"$title | "}\", not \"$wanted\""
  press_return "$id"
}

MAIN_TITLE="Prüfen und Einstellen mechanischer Nummernschalter V1.2.1   (Bildschirmauflösung 1280x600 oder höher)"

# Clicks the button whose box (x, y, width, height) is given, in window coordinates.
click_button() {
  xdotool mousemove --window "$1" $(($2 + $4 / 2)) $(($3 + $5 / 2)) click 1
}
# The buttons the tests press, by their boxes in the main window.
TOGGLE_BOX="1110 10 160 25"   # "Prüfung EINSCHALTEN" / "Prüfung AUSSCHALTEN"
SAVE_BOX="1110 115 160 25"    # "Speichern Prüfstreifen (BMP)"
END_BOX="1110 185 160 25"     # "Programm Ende"

# Waits up to 60 s for a line matching the pattern in a file.
wait_for_line() {
  for _ in $(seq 600); do
    grep -q -- "$2" "$1" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}
