# What every test on a real terminal needs, sourced by each of them after its own arguments:
#
#   source "$(dirname "${BASH_SOURCE[0]}")/tmux_lib.sh"
#   tmux_open NAME     # skips (77) without tmux; a work directory $work, a private server on the
#                      # socket kv-NAME-$$ (never the default one), the window NAME:0; all removed
#                      # at the end
#   tmux_session [TMUX-OPTIONS] COMMAND   # the detached session of 80 x 25 running COMMAND
#   wait_for TEXT / wait_gone TEXT        # up to 10 seconds for the screen to show / lose a text
#   wait_until COMMAND ...                # up to 10 seconds for a command to succeed (status 1 if never)
#   screen [-e], row N, keys KEY ..., fail WHY, tmx ...
#
# A script may define fail_details to print more (its files, say) when it fails. It may also set
# socket anew, for a new server of its own, before its next tmux_session.

tmux_open() {
  if ! command -v tmux >/dev/null; then
    echo "tmux is not installed: skipped"
    exit 77
  fi
  work="$(mktemp -d)"
  export TMUX_TMPDIR="$work"  # a private server, whatever else runs tmux on this machine
  unset TMUX
  socket="kv-$1-$$"
  session="$1"
  trap tmux_close EXIT
}

tmx() { tmux -u -L "$socket" -f /dev/null "$@"; }

tmux_close() {
  tmx kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}

tmux_session() { tmx new-session -d -s "$session" -x 80 -y 25 "$@"; }

# The screen as text (-e: with its colour codes).
screen() { tmx capture-pane -p "$@" -t "$session:0"; }
row() { screen | sed -n "${1}p"; }
keys() { tmx send-keys -t "$session:0" "$@"; }

fail() {
  echo "FAIL: $1"
  echo "---- screen ----"
  screen || true
  if declare -F fail_details >/dev/null; then fail_details || true; fi
  exit 1
}

wait_until() {
  for _ in $(seq 100); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

shows() { grep -qF -- "$1" <<<"$(screen)"; }
lost() { ! shows "$1"; }
wait_for() { wait_until shows "$1" || fail "the screen never showed \"$1\""; }
wait_gone() { wait_until lost "$1" || fail "the screen never lost \"$1\""; }
