#!/usr/bin/env bash
# A manual page against its program's --help: the same commands and the same options, no more and
# no fewer; and the page formats without a warning.
#   commands: in --help the words that begin a line indented by two blanks ("  demo DIR ...");
#             in the page the first word of an item (the line after .TP) when it is a lower-case word
#   options:  every "-x" and "--name" in --help; every one in the page's synopsis and items
#
# Usage: man_options_test.sh PAGE PROGRAM
set -euo pipefail

page="$1"
program="$2"

help="$("$program" --help)"

# The page's text: font escapes and roff's "\-" undone.
plain() { sed -e 's/\\f[BIRP]//g' -e 's/\\-/-/g' -e 's/\\(em/ /g' "$page"; }
options() { grep -oE '(^|[][ |(])--?[a-z][a-z0-9-]*' | sed -E 's/^[][ |(]//' | sort -u; }

help_commands="$( (grep -oE '^  [a-z][a-z]* ' <<<"$help" || true) | tr -d ' ' | sort -u)"
help_options="$(options <<<"$help")"
# The synopsis (.SH SYNOPSIS up to the next .SH) and the line after each .TP.
page_lines="$(plain | awk '/^\.SH/ { synopsis = ($2 == "SYNOPSIS"); next }
                           synopsis { print; next }
                           item { print; item = 0 }
                           /^\.TP/ { item = 1 }')"
page_items="$(plain | awk 'item { print; item = 0 } /^\.TP/ { item = 1 }')"
page_commands="$(awk '$1 ~ /^[a-z]+$/ { print $1 }' <<<"$page_items" | sort -u)"
# Synopsis lines are roff requests (".B kvdata demo"): the request name is no option.
page_options="$(sed -E 's/^\.[A-Z]+ //' <<<"$page_lines" | options)"

status=0
compare() {
  local what="$1" from_help="$2" from_page="$3"
  local missing extra
  missing="$(comm -23 <(echo "$from_help") <(echo "$from_page") | grep . || true)"
  extra="$(comm -13 <(echo "$from_help") <(echo "$from_page") | grep . || true)"
  if [ -n "$missing" ]; then
    echo "FAIL: $page lacks the $what of $program --help: $(echo $missing)"
    status=1
  fi
  if [ -n "$extra" ]; then
    echo "FAIL: $page has $what that $program --help does not: $(echo $extra)"
    status=1
  fi
}
compare commands "$help_commands" "$page_commands"
compare options "$help_options" "$page_options"

if command -v groff >/dev/null; then
  warnings="$(groff -man -Tutf8 -ww -z "$page" 2>&1)"
  if [ -n "$warnings" ]; then
    echo "FAIL: $page does not format cleanly:"
    echo "$warnings"
    status=1
  fi
fi

[ "$status" -eq 0 ] && echo "$page: commands {$(echo $page_commands)} options {$(echo $page_options)} as in $program --help"
exit "$status"
