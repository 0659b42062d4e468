# Sourced by the scripts that show windows (the screenshots, the tests under wine):
# start_virtual_display starts Xvfb on the first free display, exports DISPLAY and sets xvfb_pid,
# which the caller kills when it ends.
start_virtual_display() {
  local n
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  export DISPLAY=:$n
  Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
}
