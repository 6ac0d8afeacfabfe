#!/usr/bin/env bash
# What the built program costs the machine, with the fake USB serial adapter
# on COM5 and the machine's own serial devices masked, on a real X server:
# how often its threads wake while no test runs (10 s before a test and 10 s
# after it), and the CPU time it takes while a test runs, first with the
# dial at rest, then while it dials. Prints the figures; the only verdict is
# on the idle wake-ups, a count: an idle program must not wake periodically.
#
# Usage: cpu_and_wakeups.sh waehlprobe fake_adapter.so message_log.so
set -uo pipefail
program=$1 fake_adapter=$2 message_log=$3
source "$(dirname "$0")/xvfb_session.sh"
start_session

IDLE_S=10
AT_REST_S=10
DIALLING_S=20
# At most this many wake-ups in IDLE_S idle seconds: a stray event or two,
# never a timer (a 1 ms one would give 10000).
IDLE_WAKEUPS_MAX=5
TICKS=$(getconf CLK_TCK)

# Context switches of all the program's threads: each is one wake-up.
wakeups() {
  cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^(non)?voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}
# User and system CPU time of the whole process, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' /proc/"$1"/stat; }
threads() { ls /proc/"$1"/task | wc -l; }

# Wake-ups over IDLE_S seconds.
idle_wakeups() {
  local before
  before=$(wakeups "$1")
  sleep "$IDLE_S"
  echo $(($(wakeups "$1") - before))
}
# CPU share in percent of one core and wake-ups per second over $2 seconds.
cpu_share() {
  local t0 w0 c0 t1 w1 c1
  t0=$(date +%s%N) w0=$(wakeups "$1") c0=$(cpu_ticks "$1")
  sleep "$2"
  t1=$(date +%s%N) w1=$(wakeups "$1") c1=$(cpu_ticks "$1")
  awk -v c=$((c1 - c0)) -v t=$((t1 - t0)) -v w=$((w1 - w0)) -v hz="$TICKS" \
    'BEGIN { printf "%.1f %% of one core, %.0f wake-ups per second", 100 * c / hz / (t / 1e9), w / (t / 1e9) }'
}

# The dial rests for a while after RTS rises, then dials for longer than
# the measurement; the test stays on throughout.
rest_ms=$(((AT_REST_S + 2) * 1000))
script="start $rest_ms; digits 2 3 4 5 6 7 8 9 0 2 3 4 5 6 7 8 9 0; break 62; make 38; pause 500; nsa nsr"
start_with_adapter "$script" ""
run=$started
expect_message "COM Port Information" "COM5 gefunden und verwenden"
main=$(window_named "$MAIN_TITLE") || fail "no main window"
sleep 2   # the ideal dial is drawn once at start

before_test=$(idle_wakeups "$run")

click_button "$main" $TOGGLE_BOX
wait_for_line "$adapter_log" 'RTS on (TIOCMBIS)' || fail "the test did not raise RTS"
sleep 1
at_rest=$(cpu_share "$run" "$AT_REST_S")
sleep 2   # the first wind-up
dialling=$(cpu_share "$run" "$DIALLING_S")
running_threads=$(threads "$run")
click_button "$main" $TOGGLE_BOX
wait_for_line "$adapter_log" 'status reads=[1-9]' || fail "RTS stayed on after the test"
sleep 2   # the last strip, and the toggle's own repaint

after_test=$(idle_wakeups "$run")
idle_threads=$(threads "$run")
end_program "$main" "$run"

echo "idle, before a test: $before_test wake-ups in $IDLE_S s ($idle_threads threads)"
echo "test on, dial at rest: $at_rest"
echo "test on, dialling: $dialling ($running_threads threads)"
echo "idle, after the test: $after_test wake-ups in $IDLE_S s"
[ "$before_test" -le "$IDLE_WAKEUPS_MAX" ] || fail "the idle program woke $before_test times in $IDLE_S s"
[ "$after_test" -le "$IDLE_WAKEUPS_MAX" ] || fail "the program woke $after_test times in $IDLE_S s after a test"
echo "passed: the idle program does not wake periodically"
