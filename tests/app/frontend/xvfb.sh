# Sourced by the window tests: in_xvfb SCREEN COMMAND... runs COMMAND on a virtual display of its
# own (SCREEN as WIDTHxHEIGHTxDEPTH) and returns its status. Xvfb picks the free display number
# itself (-displayfd), so tests can start side by side; `xvfb-run -a` can hand two of them the
# same number. skip_without_xvfb ends the test as skipped (exit 77) where there is no Xvfb.

# Under the sanitizers: the system's display libraries (Mesa's drivers, dbus) leave allocations
# at exit that are not ours; memory errors are still caught.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

skip_without_xvfb() {
  command -v Xvfb >/dev/null && return 0
  echo "skipped: Xvfb is not installed (scripts/bootstrap.sh installs xvfb)"
  exit 77
}

in_xvfb() {
  local screen="$1" dir display="" status
  shift
  dir=$(mktemp -d) || return 1
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  local server=$!
  for _ in $(seq 1 200); do
    display=$(head -n 1 "$dir/display" 2>/dev/null)
    [ -n "$display" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$display" ]; then
    echo "FAIL: Xvfb did not start: $(cat "$dir/xvfb.log")"
    kill "$server" 2>/dev/null
    rm -rf "$dir"
    return 1
  fi
  DISPLAY=":$display" "$@"
  status=$?
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -rf "$dir"
  return "$status"
}
