# Sourced by the window tests: check_png FILE WIDTH HEIGHT fails the test unless FILE is a PNG of
# that size (its signature, then the IHDR's width and height).
check_png() {
  local header width height
  header=$(od -An -tx1 -N24 "$1" | tr -d ' \n')
  if [ "${header:0:16}" != "89504e470d0a1a0a" ]; then
    echo "FAIL: $1 is not a PNG"
    exit 1
  fi
  width=$((16#${header:32:8}))
  height=$((16#${header:40:8}))
  echo "wrote $1: ${width}x${height}"
  if [ "$width" -ne "$2" ] || [ "$height" -ne "$3" ]; then
    echo "FAIL: expected $2x$3"
    exit 1
  fi
}
