#!/usr/bin/env bash
# The built program on a real X server (Xvfb), with the serial devices
# masked in a private mount namespace, driven as a user would: it reports
# that no COM port was found, opens its main window of 1280 x 440, refuses a
# second copy with one message and an exit code of 0, and ends by its
# "Programm Ende" button with exit code 0.
#
# The message boxes' texts come from the preloaded message log, so "no port
# found" is told from "a port was found" by the text itself. A further run
# with the fake adapter in a profile that offers no device shows, in the
# adapter's log, that the program looked for COM5 at /dev/ttyUSB0 and opened
# nothing there.
set -uo pipefail
program=$1 fake_adapter=$2 message_log=$3
source "$(dirname "$0")/xvfb_session.sh"
start_session

start_program ""
first=$started
first_messages=$messages
expect_message "COM Port Information" "Keinen COM Port gefunden !"
main=$(window_named "$MAIN_TITLE") || fail "no main window"
sleep 0.5
geometry=$(xdotool getwindowgeometry "$main" | sed -n 's/.*Geometry: //p')
[ "$geometry" = "1280x440" ] || fail "main window is $geometry, not 1280x440"

start_program ""
second=$started
expect_message "Meldung" "Das Programm ist schon gestartet !"
wait_for_exit "$second"
[ "$code" = 0 ] || fail "the second copy ended with $code"
[ "$(wc -l <"$messages")" = 1 ] || fail "the second copy showed more than one message: $(cat "$messages")"
kill -0 "$first" 2>/dev/null || fail "the first copy ended too"

click_button "$main" $END_BOX
wait_for_exit "$first"
[ "$code" = 0 ] || fail "the program ended with $code"
[ "$(wc -l <"$first_messages")" = 1 ] || fail "the first copy showed more messages: $(cat "$first_messages")"

# The same with the adapter's path offering no device.
start_with_adapter "" "absent"
run=$started
expect_message "COM Port Information" "Keinen COM Port gefunden !"
main=$(window_named "$MAIN_TITLE") || fail "no main window with the absent adapter"
click_button "$main" $END_BOX
wait_for_exit "$run"
[ "$code" = 0 ] || fail "the program with the absent adapter ended with $code"
grep -q 'open /dev/ttyUSB0 .* -> ENOENT' "$adapter_log" || fail "the program did not look for COM5 at /dev/ttyUSB0"
! grep -q ' -> ok' "$adapter_log" || fail "an open of the absent adapter succeeded"
echo "passed: no port message, main window 1280x440, second copy refused, ended by its button; COM5 looked for, nothing opened"
