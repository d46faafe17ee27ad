# A virtual X server of the window scripts' own (sourced by tests/e2e/window.sh and the bench
# window scripts). `xvfb_work TOOL...` checks Xvfb and the tools named and makes the work folder
# $work; `xvfb_start` starts Xvfb on a free display and exports DISPLAY, with SDL's audio on its
# dummy device. At exit the program whose id is in $gpid and the server are ended and $work
# removed.
xvfb_work() {
  local tool
  for tool in Xvfb "$@"; do
    command -v "$tool" > /dev/null || { echo "$(basename "$0"): $tool is missing (scripts/install-deps installs it)"; exit 1; }
  done
  work=$(mktemp -d)
  xpid="" gpid=""
  trap xvfb_cleanup EXIT
}

xvfb_start() {
  # Xvfb writes the number of the display it took.
  exec 3> "$work/display"
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
  xpid=$!
  for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
  export DISPLAY=:$(head -n 1 "$work/display")
  export SDL_AUDIODRIVER=dummy
}

xvfb_cleanup() {
  [[ -n $gpid ]] && kill "$gpid" 2> /dev/null || true
  [[ -n $xpid ]] && kill "$xpid" 2> /dev/null || true
  rm -rf "$work"
}
