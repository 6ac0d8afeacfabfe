#!/usr/bin/env bash
# The built program's command line, each line run in a private mount
# namespace with the serial devices masked (a line that should end at once
# must never get as far as probing a port): its standard output, standard
# error and exit code, by the usual conventions.
set -uo pipefail
program=$1 version=$2
source "$(dirname "$0")/xvfb_session.sh"
require_tools
export XDG_CONFIG_HOME="$work/config" LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen   # should a line not end at once, no window reaches a screen

try_help="„waehlprobe --help“ zeigt die Optionen."
failures=0
# line; exit code; first line of standard output; standard error (\n for line breaks)
while IFS=';' read -r line code out err; do
  [ -z "$line" ] && continue
  # shellcheck disable=SC2086 # the line's words are the arguments
  timeout 20 unshare -m sh -c "$MASK_AND_RUN" masking "$program" $line >"$work/out" 2>"$work/err"
  got=$?
  got_out=$(head -n 1 "$work/out")
  got_err=$(awk 'NR > 1 { printf "\\n" } { printf "%s", $0 }' "$work/err")
  expected_err=${err//TRY_HELP/$try_help}
  out=${out//VERSION/$version}
  if [ "$got" != "$code" ] || [ "$got_out" != "$out" ] || [ "$got_err" != "$expected_err" ]; then
    echo "FAILED: waehlprobe $line: exit $got (wanted $code), output \"$got_out\" (wanted \"$out\"), errors \"$got_err\" (wanted \"$expected_err\")"
    failures=$((failures + 1))
  else
    printf 'waehlprobe %-22s exit %s  %s\n' "$line" "$got" "${got_out:-${got_err%%\\n*}}"
  fi
done <<'TABLE'
--help;0;Aufruf: waehlprobe [OPTION]... [DATEI];
-h;0;Aufruf: waehlprobe [OPTION]... [DATEI];
--version;0;waehlprobe VERSION;
--norm=gb --version;0;waehlprobe VERSION;
--norm=xx;2;;waehlprobe: ungültiger Wert „xx“ für --norm (erlaubt: de|gb|us)\nTRY_HELP
--norm;2;;waehlprobe: --norm braucht einen Wert: --norm=de|gb|us\nTRY_HELP
--colour=red;2;;waehlprobe: unbekannte Option „--colour“\nTRY_HELP
--help=yes;2;;waehlprobe: --help nimmt keinen Wert\nTRY_HELP
a.waehlprobe b.waehlprobe;2;;waehlprobe: unerwartetes Argument „b.waehlprobe“: das Programm öffnet eine Datei\nTRY_HELP
TABLE
[ "$failures" = 0 ] || exit 1
[ -e "$work/config/waehlprobe/settings" ] && { echo "FAILED: a line that ended at once wrote settings"; exit 1; }
echo "passed: --help and --version print and end with 0; a wrong option or value, or a second file, is named and ends with 2"
