#!/usr/bin/env bash
# The built program, unmodified, with a fake USB serial adapter on COM5
# (/dev/ttyUSB0, preloaded at the system-call boundary) and the machine's
# own serial devices masked, on a real X server, driven as a user would: it
# finds COM5, a test is switched on, a fake dial turns the digits 2 to 0, the
# test is switched off and the strips are saved through the file dialog.
# Every break and make on the saved picture, and the nsa and nsr steps, must
# match the dialled times within the sampling the program achieved; the
# adapter's log must show low latency requested, 300 baud 8N1, RTS raised at
# the test's start and lowered at its end.
#
# Runs: nsa and nsr wired; nsi alone; and, as a figure to watch, an adapter
# whose status read takes 1 ms (the pass period it gives is printed).
set -uo pipefail
program=$1 fake_adapter=$2 message_log=$3 strip_check=$4
source "$(dirname "$0")/xvfb_session.sh"
start_session

# The figures of the adapter's status summary after the test ended.
summary_field() { grep 'status reads=' "$adapter_log" | tail -n 1 | sed -n "s/.* $1=\([0-9]*\).*/\1/p"; }

# Dials the script through an adapter of the profile, saves the strips and
# checks them; prints the figures.
dial_and_save() {
  local label=$1 script=$2 profile=$3 picture="$work/saved/$1.bmp"
  mkdir -p "$work/saved"
  start_with_adapter "$script" "$profile"
  local run=$started
  expect_message "COM Port Information" "COM5 gefunden und verwenden"
  local main
  main=$(window_named "$MAIN_TITLE") || fail "$label: no main window"
  sleep 1   # the ideal dial is drawn once at start
  click_button "$main" $TOGGLE_BOX
  wait_for_line "$adapter_log" 'RTS on (TIOCMBIS)' || fail "$label: the test did not raise RTS"
  local end_ms
  end_ms=$(grep 'RTS on (TIOCMBIS)' "$adapter_log" | head -n 1 | sed -n 's/.*script-end-ms=\([0-9]*\).*/\1/p')
  # The last digit is evaluated 101 ms after its last edge and drawn after a 200 ms tone.
  sleep "$(( (end_ms + 1500) / 1000 )).$(( (end_ms + 1500) % 1000 / 100 ))"
  click_button "$main" $TOGGLE_BOX
  wait_for_line "$adapter_log" 'status reads=' || fail "$label: RTS stayed on after the test"

  click_button "$main" $SAVE_BOX
  local dialog
  dialog=$(window_named "Bitte Dateinamen zum Speichern eingeben") || fail "$label: no file dialog"
  sleep 0.5
  xdotool windowfocus "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 20 "$picture"
  xdotool key Return
  expect_message "Erfolg !" "Prüfstreifen wurde gespeichert"
  click_button "$main" $END_BOX
  wait_for_exit "$run"
  [ "$code" = 0 ] || fail "$label: the program ended with $code"

  grep -q 'open /dev/ttyUSB0 O_RDWR|O_NOCTTY|O_NONBLOCK|O_CLOEXEC -> ok' "$adapter_log" || fail "$label: COM5 was not opened as expected"
  grep -q 'TIOCEXCL' "$adapter_log" || fail "$label: the port was not made exclusive"
  grep -q 'flock LOCK_EX|LOCK_NB -> ok' "$adapter_log" || fail "$label: the port was not locked"
  grep -q 'low-latency requested' "$adapter_log" || fail "$label: low latency was not requested"
  grep 'termios ' "$adapter_log" | tail -n 1 | grep -q 'speed=300 bits=8 parity=none stop=1 clocal=1 crtscts=0' ||
    fail "$label: the line was not set to 300 baud 8N1 without handshake: $(grep 'termios ' "$adapter_log" | tail -n 1)"
  # RTS goes on at the test's start and off at its end (the hang-up of the close counts).
  sed -n '/RTS on (TIOCMBIS)/,$p' "$adapter_log" | grep -q 'RTS off' || fail "$label: RTS was not lowered at the test's end"

  local pass_max pass_mean sampling refresh tolerance
  pass_max=$(summary_field pass-max-us)
  pass_mean=$(summary_field pass-mean-us)
  sampling=$(summary_field sampling-max-us)
  refresh=$(summary_field refresh-ms)
  [ -n "$sampling" ] && [ "$sampling" -gt 0 ] || fail "$label: the adapter saw no status reads while dialling"
  # An edge is taken by the pass ending with the fifth status read after the
  # last read before it, seen at most one refresh late; both clocks round to ms.
  tolerance=$(( (sampling + 999) / 1000 + refresh + 1 ))
  echo "$label: pass period longest $pass_max us, mean $pass_mean us; sampling window $sampling us; refresh $refresh ms"
  "$strip_check" "$picture" "$script" "$tolerance" | sed "s/^/$label: /"
  [ "${PIPESTATUS[0]}" = 0 ] || fail "$label: the saved strips do not show the dialled times"
}

DIGITS="digits 2 3 4 5 6 7 8 9 0; break 62; make 38"
dial_and_save nsa-nsr "$DIGITS; nsa nsr" ""
dial_and_save nsi-alone "$DIGITS" ""
# A benchmark-like figure: an adapter that asks the device on every status read.
dial_and_save slow-status "digits 2 5 0; break 62; make 38; nsa nsr" "status-cost 1000"
echo "passed: COM5 found, digits 2 to 0 measured and saved within the sampling, line set-up and RTS as expected"
